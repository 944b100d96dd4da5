// The firewall move-rule action: the rule found by name and/or index is taken out and inserted again.
#include "remote_actions/firewall_move_rule.h"

#include <algorithm>

#include "remote_actions/firewall_settings.h"

namespace vesk::remote_actions {

// The target position counts in the list without the moved rule.
CommandResult FirewallMoveRule::Exec(quon::IServiceLocator* remote) {
  return RunFirewallEdit(GetTracer(), remote, "remote_actions/firewall_move_rule",
                         [this](FirewallSettings& settings) {
                           PacketRuleList& rules = settings.PacketRules;
                           const std::uint32_t found = FindPacketRule(rules, GetName(), GetIndex());
                           const FirewallPacketRule moved = rules[found];
                           rules.erase(rules.begin() + found);
                           const auto count = static_cast<std::uint32_t>(rules.size());
                           rules.insert(rules.begin() + std::min(position_, count), moved);
                         });
}

quon::objptr_t<IAction> MakeFirewallMoveRuleAction(quon::IServiceLocator* locator, const std::string& name,
                                                   const std::optional<std::uint32_t>& index,
                                                   std::uint32_t position) {
  return MakeConfiguredAction<FirewallMoveRule>(locator, [&](FirewallMoveRule& action) {
    action.SetName(name);
    if (index) action.SetIndex(*index);
    action.SetPosition(position);
  });
}

}  // namespace vesk::remote_actions
