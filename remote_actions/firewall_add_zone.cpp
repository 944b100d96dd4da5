// The firewall add-zone action: an address prefix appended to a zone.
#include "remote_actions/firewall_add_zone.h"

#include "localization/message_format.h"
#include "remote_actions/firewall_settings.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

// Looks the zone's list up by name in the settings that RunFirewallEdit fetched and appends the
// address to it. An unknown zone, an unreadable address or one already present throws out of the
// edit, so the settings are not sent back.
CommandResult FirewallAddZone::Exec(quon::IServiceLocator* remote) {
  return RunFirewallEdit(GetTracer(), remote, "remote_actions/firewall_add_zone",
                         [this](FirewallSettings& settings) {
                           FirewallZoneList* zone = SelectZone(settings, zone_);
                           // SelectZone compares the exact spelling, so "trusted" ends here while
                           // "Trusted" is found.
                           if (!zone)
                             throw InvalidSyntaxException(FormatMessage(msg::InvalidZoneName, 0, zone_));
                           zone_list::Add(*zone, address_);
                         });
}

quon::objptr_t<IAction> MakeFirewallAddZoneAction(quon::IServiceLocator* locator, const std::string& zone,
                                                  const std::string& address) {
  return MakeConfiguredAction<FirewallAddZone>(locator, [&](FirewallAddZone& action) {
    action.SetZone(zone);
    action.SetAddress(address);
  });
}

}  // namespace vesk::remote_actions
