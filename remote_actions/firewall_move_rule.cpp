// The firewall move-rule action and its builder; editing the rule list is still to come.
#include "remote_actions/firewall_move_rule.h"

namespace vesk::remote_actions {

FirewallMoveRule::FirewallMoveRule(quon::IServiceLocator* locator)
    : PendingAction(
          locator, "virtual vesk::CommandResult vesk::remote_actions::FirewallMoveRule::Exec(quon::IServiceLocator*)") {}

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
