// The scan-file action: an on-demand scan of the given paths with an optional action for threats.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "quon/base/objptr.h"
#include "quon/serialization/any_struct.h"
#include "remote_actions/action.h"
#include "remote_actions/isubscription.h"
#include "vesk_common/interfaces/event_records.h"
#include "vesk_common/interfaces/scan_task.h"

namespace vesk::remote_actions {

class ScanFile : public IAction, public ISubscription {
 public:
  using Interfaces = quon::InterfaceList<IAction, IRemoteEventsReceiver>;
  // Sees every event the subscription delivers; its result is ignored.
  using VarnelEventReceiver = std::function<void(const Event&)>;

  explicit ScanFile(quon::IServiceLocator* locator);

  // One object behind both interfaces: these settle which base a call through the class means.
  std::uint32_t AddRef() override = 0;
  std::uint32_t Release() override = 0;
  result_t QueryInterface(quon::iid_t iid, void** object) override = 0;

  // Absolute paths in the order given; their number is limited when the action runs.
  void SetPathList(std::vector<std::string>&& paths);
  // The --action word as typed, empty for none; looked up when the action runs.
  void SetAction(const std::string& value);
  void SetSettings(const quon::any_struct_t& settings);
  void SetVarnelCallback(VarnelEventReceiver&& callback);
  void SetEventFilter(EventFilter&& filter);
  quon::any_struct_t GetTaskStatistics() const;

  const std::vector<std::string>& GetPathList() const { return paths_; }
  const std::string& GetAction() const { return action_; }

  CommandResult Exec(quon::IServiceLocator* remote) override;
  result_t HandleEvent(const Event& event) override;
  // The first interrupt asks the service to stop the scan; the wait goes on until it has stopped.
  void HandleInterrupt() override;

  // The value of the action word (letter case ignored, whole word), or nullopt for an unknown one.
  static std::optional<std::int32_t> ScanActionValue(const std::string& word);

 protected:
  ~ScanFile() = default;

 private:
  std::string action_;
  std::vector<std::string> paths_;
  quon::objptr_t<IVeskScanTask> scanTask_;
  quon::any_struct_t settings_;
  quon::any_struct_t statistics_;
  VarnelEventReceiver callback_;
  EventFilter filter_;
  bool interrupted_ = false;
};

}  // namespace vesk::remote_actions
