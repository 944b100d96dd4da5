// The stand-in local service manager: started from the service manager record, it serves the
// key-value storage at the record's database paths. The library and manifest paths of the record are
// not loaded: every service is built into this library.
#pragma once

#include "platform/app_core/key_value_storage.h"
#include "platform/app_core/root_locator.h"
#include "quon/app_core/records.h"

namespace app_core::platform {

class ServiceManager {
 public:
  // 0x80000067 (already done) when started twice; a damaged database file fails the start.
  result_t Start(RootServiceLocator& locator, const loader::ServiceManagerConfiguration* configuration);
  // Commits the saved databases and withdraws the storage; 1 (false) when it was not running.
  result_t Stop(RootServiceLocator& locator);

  bool IsRunning() const { return static_cast<bool>(storage_); }

 private:
  quon::objptr_t<KeyValueStorage> storage_;
};

}  // namespace app_core::platform
