// The service's type locator.
#include "platform/service/type_services.h"

#include "platform/app_core/heap_allocator.h"
#include "platform/app_core/settings/type_registry.h"
#include "quon/result/codes.h"

namespace service {

TypeServices::TypeServices() : allocator_(new app_core::platform::HeapAllocator()) {}

result_t TypeServices::GetInterface(quon::iid_t iid, std::uint32_t, void** object) {
  if (!object) return quon::errInvalidArgument;
  *object = nullptr;
  if (iid != quon::IAllocator::IID) return QueryInterface(iid, object);
  allocator_->AddRef();
  *object = allocator_.Get();
  return quon::sOk;
}

result_t TypeServices::GetTypeInfo(quon::types::serid_t type, const quon::SerObjTypeInfo** info) {
  if (!info) return quon::errInvalidArgument;
  *info = platform::settings::FindRegisteredType(type);
  return *info ? quon::sOk : quon::errNotFound;
}

result_t TypeServices::RegisterTypes(const quon::SerObjTypeInfo* const* types, std::uint32_t count) {
  if (!types && count) return quon::errInvalidArgument;
  platform::settings::RegisterSerializableTypes(quon::SerializableTypeList(types, count));
  return quon::sOk;
}

}  // namespace service
