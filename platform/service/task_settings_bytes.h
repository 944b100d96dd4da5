// A task's settings structure as the bytes the service stores with the task: the transport's encoding of
// a held structure (presence byte, type id, members), read back through the service's type registry.
#pragma once

#include <cstdint>
#include <vector>

#include "quon/base/interfaces.h"
#include "quon/serialization/any_struct.h"

namespace service {

// `tools` answers the type lookup and the allocator.
std::vector<std::uint8_t> EncodeTaskSettings(quon::IServiceLocator* tools, const quon::any_struct_t& settings);
// False, with `settings` emptied, for bytes that do not decode or a type the registry does not know.
bool DecodeTaskSettings(quon::IServiceLocator* tools, const std::vector<std::uint8_t>& bytes,
                        quon::any_struct_t& settings);

}  // namespace service
