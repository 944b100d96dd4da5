// The event query action and its builder; paging through the events and writing them are still to come.
#include "remote_actions/event_query.h"

namespace vesk::remote_actions {

EventQuery::EventQuery(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::EventQuery::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeEventQueryAction(quon::IServiceLocator* locator, const std::string& outputFile,
                                             const std::string& database, const QueryFilter& filter, bool json) {
    return MakeConfiguredAction<EventQuery>(locator, [&](EventQuery& action) {
        action.SetOutputFile(outputFile);
        action.SetDatabase(database);
        action.SetQuery(filter);
        action.SetJsonOutput(json);
    });
}

}  // namespace vesk::remote_actions
