// The root service locator: a table from interface identifier to a service object, filled by the
// platform at start-up and by later registrations.
#pragma once

#include <map>
#include <mutex>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/object/object.h"

namespace app_core::platform {

class RootServiceLocator final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IServiceLocator> {
 public:
  result_t GetInterface(quon::iid_t iid, std::uint32_t reserved, void** object) override;

  // Serves `service` under `iid` (replacing an earlier one); fails when it does not implement `iid`.
  result_t Register(quon::iid_t iid, quon::IObject* service);
  void Unregister(quon::iid_t iid);
  // Drops every service; services that hold the locator keep it alive until this runs.
  void Clear();

 private:
  struct Entry {
    quon::objptr_t<quon::IObject> object;
    void* pointer = nullptr;  // the `iid` interface of `object`
  };

  std::mutex mutex_;
  std::map<quon::iid_t, Entry> services_;
};

}  // namespace app_core::platform
