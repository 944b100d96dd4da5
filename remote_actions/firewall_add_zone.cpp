// The firewall add-zone action and its builder; editing the zone is still to come.
#include "remote_actions/firewall_add_zone.h"

namespace vesk::remote_actions {

FirewallAddZone::FirewallAddZone(quon::IServiceLocator* locator)
    : PendingAction(
          locator, "virtual vesk::CommandResult vesk::remote_actions::FirewallAddZone::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeFirewallAddZoneAction(quon::IServiceLocator* locator, const std::string& zone,
                                                  const std::string& address) {
    return MakeConfiguredAction<FirewallAddZone>(locator, [&](FirewallAddZone& action) {
        action.SetZone(zone);
        action.SetAddress(address);
    });
}

}  // namespace vesk::remote_actions
