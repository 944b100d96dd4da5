// The wait-events action's configuration; subscribing and matching the events are still to come.
#include "remote_actions/wait_events.h"

#include <utility>

namespace vesk::remote_actions {

WaitEvents::WaitEvents(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::WaitEvents::Exec(quon::IServiceLocator*)") {}

void WaitEvents::SetFilter(QueryFilter filter) {
    TraceSignature(GetTracer(), "void vesk::remote_actions::WaitEvents::SetFilter(vesk::QueryFilter)");
    filter_ = std::move(filter);
}

}  // namespace vesk::remote_actions
