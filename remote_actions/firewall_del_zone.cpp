// The firewall del-zone action: one address removed from a zone.
#include "remote_actions/firewall_del_zone.h"

#include "localization/message_format.h"
#include "remote_actions/firewall_settings.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

// Picks the zone's list from the settings that RunFirewallEdit fetched and lets zone_list::Remove
// take one entry out, by address, index or both. A wrong zone name or an entry that is not found
// throws, and the settings are then not written.
CommandResult FirewallDelZone::Exec(quon::IServiceLocator* remote) {
  return RunFirewallEdit(
      GetTracer(), remote, "remote_actions/firewall_del_zone", [this](FirewallSettings& settings) {
        FirewallZoneList* zone = SelectZone(settings, zone_);
        if (!zone) throw InvalidSyntaxException(FormatMessage(msg::InvalidValueForOption2, 0, zone_, "zone"));
        zone_list::Remove(*zone, address_, index_);
      });
}

quon::objptr_t<IAction> MakeFirewallDelZoneAction(quon::IServiceLocator* locator, const std::string& zone,
                                                  const std::string& address,
                                                  const std::optional<std::uint32_t>& index) {
  return MakeConfiguredAction<FirewallDelZone>(locator, [&](FirewallDelZone& action) {
    action.SetZone(zone);
    action.SetAddress(address);
    // Left unset when not given, because Remove searches by address only without an index; 0 would
    // mean the first entry.
    if (index) action.SetIndex(*index);
  });
}

}  // namespace vesk::remote_actions
