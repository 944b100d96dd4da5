// The firewall del-zone action and its builder; editing the zone is still to come.
#include "remote_actions/firewall_del_zone.h"

namespace vesk::remote_actions {

FirewallDelZone::FirewallDelZone(quon::IServiceLocator* locator)
    : PendingAction(
          locator, "virtual vesk::CommandResult vesk::remote_actions::FirewallDelZone::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeFirewallDelZoneAction(quon::IServiceLocator* locator, const std::string& zone,
                                                  const std::string& address,
                                                  const std::optional<std::uint32_t>& index) {
    return MakeConfiguredAction<FirewallDelZone>(locator, [&](FirewallDelZone& action) {
        action.SetZone(zone);
        action.SetAddress(address);
        if (index) action.SetIndex(*index);
    });
}

}  // namespace vesk::remote_actions
