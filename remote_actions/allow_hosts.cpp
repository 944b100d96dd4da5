// The allow-hosts action and its builder; parsing the hosts and the service call are still to come.
#include "remote_actions/allow_hosts.h"

namespace vesk::remote_actions {

AllowHosts::AllowHosts(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::AllowHosts::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeAllowHostsAction(quon::IServiceLocator* locator, std::vector<std::string>&& hosts) {
    return MakeConfiguredAction<AllowHosts>(locator, [&hosts](AllowHosts& action) {
        action.SetHosts(std::move(hosts));
    });
}

}  // namespace vesk::remote_actions
