// The stop-task action: stops one task and waits for its Stopped state, printing its events with -W.
#pragma once

#include <cstdint>

#include "quon/strings/string.h"
#include "remote_actions/action.h"
#include "remote_actions/isubscription.h"
#include "vesk_common/interfaces/event_records.h"

namespace vesk::remote_actions {

class StopTask : public IAction, public ISubscription {
 public:
  using Interfaces = quon::InterfaceList<IAction, IRemoteEventsReceiver>;

  explicit StopTask(quon::IServiceLocator* locator);
  virtual ~StopTask() = default;

  // One object behind both interfaces: these settle which base a call through the class means.
  std::uint32_t AddRef() override = 0;
  std::uint32_t Release() override = 0;
  result_t QueryInterface(quon::iid_t iid, void** object) override = 0;

  void SetTask(const quon::types::string16_t& value);
  void SetWaitEvents(bool value);

  const quon::types::string16_t& GetTask() const { return task_; }
  bool GetWaitEvents() const { return waitEvents_; }

  // Subscribes, stops the task and waits for its Stopped state or an interrupt.
  CommandResult Exec(quon::IServiceLocator* remote) override;
  // 0 for every event; std::runtime_error for a state change without a state.
  result_t HandleEvent(const Event& event) override;

 private:
  quon::types::string16_t task_;
  bool waitEvents_ = false;
};

}  // namespace vesk::remote_actions
