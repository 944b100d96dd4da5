// The root service locator's table.
#include "platform/app_core/root_locator.h"

#include <utility>

#include "quon/result/codes.h"

namespace app_core::platform {

result_t RootServiceLocator::GetInterface(quon::iid_t iid, std::uint32_t, void** object) {
  if (!object) return quon::errInvalidArgument;
  *object = nullptr;
  if (iid == quon::IObject::IID || iid == quon::IServiceLocator::IID) return QueryInterface(iid, object);
  std::lock_guard lock(mutex_);
  const auto found = services_.find(iid);
  if (found == services_.end()) return quon::errInterfaceNotSupported;
  found->second.object->AddRef();
  *object = found->second.pointer;
  return quon::sOk;
}

result_t RootServiceLocator::Register(quon::iid_t iid, quon::IObject* service) {
  if (!service) return quon::errInvalidArgument;
  void* pointer = nullptr;
  const result_t queried = service->QueryInterface(iid, &pointer);
  if (QUON_FAILED(queried)) return queried;
  // The table keeps the object reference; the one QueryInterface added is not needed twice.
  Entry entry{quon::objptr_t<quon::IObject>(service), pointer};
  service->Release();
  Entry replaced;
  {
    std::lock_guard lock(mutex_);
    replaced = std::exchange(services_[iid], std::move(entry));
  }
  return quon::sOk;
}

void RootServiceLocator::Unregister(quon::iid_t iid) {
  Entry removed;
  std::lock_guard lock(mutex_);
  const auto found = services_.find(iid);
  if (found == services_.end()) return;
  removed = std::move(found->second);
  services_.erase(found);
}

// Released outside the lock: a service's destructor may call back into the locator.
void RootServiceLocator::Clear() {
  std::map<quon::iid_t, Entry> removed;
  {
    std::lock_guard lock(mutex_);
    removed.swap(services_);
  }
}

}  // namespace app_core::platform
