// What velt-starter's connections resolve held structures with: the process's type registry, its
// registrar and an allocator. Kept apart from the root locator, which clients reach, so that a client
// can neither register types nor take the service's allocator.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/object/object.h"
#include "quon/serialization/type_lookup.h"
#include "quon/serialization/type_registration.h"

namespace service {

class TypeServices final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IServiceLocator, quon::ITypeInfoLookup,
                                    quon::IMetaInfoProvider, quon::ISerializableTypeRegistrar> {
 public:
  TypeServices();

  result_t GetInterface(quon::iid_t iid, std::uint32_t reserved, void** object) override;
  result_t GetTypeInfo(quon::types::serid_t type, const quon::SerObjTypeInfo** info) override;
  result_t RegisterTypes(const quon::SerObjTypeInfo* const* types, std::uint32_t count) override;

 private:
  quon::objptr_t<quon::IAllocator> allocator_;
};

}  // namespace service
