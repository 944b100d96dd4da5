// The route by which a program makes its serialisable structures known at start-up: each module keeps a
// list of its records next to their declarations, and the program hands every list to the registrar the
// root locator serves. The type lookup, the settings serializer and the transport then find them.
#pragma once

#include <cstdint>
#include <span>

#include "quon/base/interfaces.h"
#include "quon/serialization/type_info.h"

namespace quon {

class ISerializableTypeRegistrar : public IObject {
 public:
  static constexpr iid_t IID = 0x5d2f8e31;

  // Registers every record and the element records of its vectors of structures. A record whose id
  // is already known replaces nothing: the first one stays. Null entries are skipped.
  virtual result_t RegisterTypes(const SerObjTypeInfo* const* types, std::uint32_t count) = 0;

 protected:
  ~ISerializableTypeRegistrar() = default;
};

// A module's registration list: `std::span<const SerObjTypeInfo* const> MyModuleTypes();`.
using SerializableTypeList = std::span<const SerObjTypeInfo* const>;

// Hands `types` to the registrar `locator` serves.
result_t RegisterSerializableTypes(IServiceLocator* locator, SerializableTypeList types);

}  // namespace quon
