// The firewall query action and its builder; reading the firewall state is still to come.
#include "remote_actions/firewall_query.h"

namespace vesk::remote_actions {

FirewallQuery::FirewallQuery(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::FirewallQuery::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeFirewallQueryAction(quon::IServiceLocator* locator) {
    return MakePlainAction<FirewallQuery>(locator);
}

}  // namespace vesk::remote_actions
