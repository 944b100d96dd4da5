// The network query action and its builder; the section check and the service call are still to come.
#include "remote_actions/network_query.h"

namespace vesk::remote_actions {

NetworkQuery::NetworkQuery(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::NetworkQuery::Exec(quon::IServiceLocator*)") {}

void NetworkQuery::SetCommand(const std::string& section) {
    TraceSignature(GetTracer(), "SetCommand");
    command_ = section;
}

quon::objptr_t<IAction> MakeNetworkQueryAction(quon::IServiceLocator* locator, const std::string& section) {
    return MakeConfiguredAction<NetworkQuery>(locator, [&section](NetworkQuery& action) {
        action.SetCommand(section);
    });
}

}  // namespace vesk::remote_actions
