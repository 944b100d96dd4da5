// Finding a structure type's record by type id through the service locator: the framework's type
// registry first, its meta-info provider second.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/result/codes.h"
#include "quon/serialization/type_info.h"

namespace quon {

// The framework's type registry.
class ITypeInfoLookup : public IObject {
 public:
  static constexpr iid_t IID = 0xFE7DA4E6;

  virtual result_t GetTypeInfo(types::serid_t type, const SerObjTypeInfo** info) = 0;

 protected:
  ~ITypeInfoLookup() = default;
};

class IMetaInfoProvider : public IObject {
 public:
  static constexpr iid_t IID = 0xA53230CB;

  // The provider's first operation is not used by this code base; it keeps GetTypeInfo in its slot.
  virtual result_t Reserved3() { return errNotImplemented; }
  virtual result_t GetTypeInfo(types::serid_t type, const SerObjTypeInfo** info) = 0;

 protected:
  ~IMetaInfoProvider() = default;
};

// The record of `type`; throws InvalidResultException when neither service knows it.
const SerObjTypeInfo* GetSerializableTypeInfo(IServiceLocator* locator, types::serid_t type);

}  // namespace quon
