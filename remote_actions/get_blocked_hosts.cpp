// The get-blocked-hosts action and its builder; the service call is still to come.
#include "remote_actions/get_blocked_hosts.h"

namespace vesk::remote_actions {

GetBlockedHosts::GetBlockedHosts(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::GetBlockedHosts::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeGetBlockedHostsAction(quon::IServiceLocator* locator) {
    return MakePlainAction<GetBlockedHosts>(locator);
}

}  // namespace vesk::remote_actions
