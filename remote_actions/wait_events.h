// The wait-events action: shows the product's events as they arrive, those that pass its filter.
#pragma once

#include <cstdint>

#include "remote_actions/action.h"
#include "remote_actions/isubscription.h"
#include "vesk_common/interfaces/event_records.h"
#include "vesk_common/query/query_filter.h"

namespace vesk::remote_actions {

class WaitEvents : public IAction, public ISubscription {
 public:
  using Interfaces = quon::InterfaceList<IAction, IRemoteEventsReceiver>;

  explicit WaitEvents(quon::IServiceLocator* locator);
  virtual ~WaitEvents();

  std::uint32_t AddRef() override = 0;
  std::uint32_t Release() override = 0;
  result_t QueryInterface(quon::iid_t iid, void** object) override = 0;

  // Replaces the filter held before; every condition of it must hold for an event to be shown.
  void SetFilter(QueryFilter filter);
  const QueryFilter& GetFilter() const { return filter_; }

  // Waits until interrupted; the code is the wait's result.
  CommandResult Exec(quon::IServiceLocator* remote) override;
  // Prints the event when it passes every condition of the filter; always 0.
  result_t HandleEvent(const Event& event) override;

  // Whether `event` passes every condition of `filter`; every condition is evaluated.
  static bool Matches(quon::ITracer* tracer, const QueryFilter& filter, const Event& event);

 private:
  QueryFilter filter_;
};

}  // namespace vesk::remote_actions
