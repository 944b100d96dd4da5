// The scan-container action: an on-demand scan of one container or image, named as typed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quon/base/objptr.h"
#include "quon/serialization/any_struct.h"
#include "remote_actions/action.h"
#include "remote_actions/isubscription.h"
#include "vesk_common/interfaces/event_records.h"
#include "vesk_common/interfaces/scan_task.h"

namespace vesk::remote_actions {

class ScanContainer : public IAction, public ISubscription {
 public:
  // The receiver part is reached only through the subscription, never by QueryInterface.
  using Interfaces = quon::InterfaceList<IAction>;

  explicit ScanContainer(quon::IServiceLocator* locator);

  std::uint32_t AddRef() override = 0;
  std::uint32_t Release() override = 0;
  result_t QueryInterface(quon::iid_t iid, void** object) override = 0;

  // Each a container or image[:tag] exactly as typed; only the first is scanned.
  void SetContainerList(std::vector<std::string>&& names);
  const std::vector<std::string>& GetContainerList() const { return names_; }

  // An interrupt and missing statistics are told in the result text, not thrown.
  CommandResult Exec(quon::IServiceLocator* remote) override;
  result_t HandleEvent(const Event& event) override;
  void HandleInterrupt() override;

 protected:
  ~ScanContainer() = default;

 private:
  std::vector<std::string> names_;
  quon::objptr_t<IVeskScanTask> scanTask_;
  bool interrupted_ = false;
  quon::any_struct_t statistics_;
  EventFilter filter_;
};

}  // namespace vesk::remote_actions
