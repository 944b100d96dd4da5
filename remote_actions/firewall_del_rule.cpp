// The firewall del-rule action: the rule found by name and/or index is removed.
#include "remote_actions/firewall_del_rule.h"

#include <algorithm>

#include "remote_actions/firewall_settings.h"

namespace vesk::remote_actions {

// Erases the rule whose position FindPacketRule works out from the name and index. That call
// throws when nothing fits or a name alone is ambiguous, so erase gets a valid position and a
// failed lookup leaves the task's settings unsent.
CommandResult FirewallDelRule::Exec(quon::IServiceLocator* remote) {
  return RunFirewallEdit(GetTracer(), remote, "remote_actions/firewall_del_rule",
                         [this](FirewallSettings& settings) {
                           PacketRuleList& rules = settings.PacketRules;
                           rules.erase(rules.begin() + FindPacketRule(rules, GetName(), GetIndex()));
                         });
}

quon::objptr_t<IAction> MakeFirewallDelRuleAction(quon::IServiceLocator* locator, const std::string& name,
                                                  const std::optional<std::uint32_t>& index) {
  return MakeConfiguredAction<FirewallDelRule>(locator, [&](FirewallDelRule& action) {
    action.SetName(name);
    // An absent index stays unset; passing 0 instead would select the first rule.
    if (index) action.SetIndex(*index);
  });
}

}  // namespace vesk::remote_actions
