// Settings structures as the bytes the task store keeps: the structure's settings tree, written by the
// platform's serializer and committed as text.
#pragma once

#include <cstdint>
#include <vector>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "quon/serialization/any_struct.h"

namespace service {

// `tools` serves the storage factory, the serializer, the type lookup and the allocator.
result_t StructureToBytes(quon::IServiceLocator* tools, const quon::any_struct_t& held,
                          std::vector<std::uint8_t>& bytes);
// A structure of the type the bytes name; `held` is left alone on failure.
result_t StructureFromBytes(quon::IServiceLocator* tools, const std::vector<std::uint8_t>& bytes,
                            quon::any_struct_t& held);

}  // namespace service
