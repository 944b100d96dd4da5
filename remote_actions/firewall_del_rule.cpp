// The firewall del-rule action and its builder; editing the rule list is still to come.
#include "remote_actions/firewall_del_rule.h"

namespace vesk::remote_actions {

FirewallDelRule::FirewallDelRule(quon::IServiceLocator* locator)
    : PendingAction(
          locator, "virtual vesk::CommandResult vesk::remote_actions::FirewallDelRule::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeFirewallDelRuleAction(quon::IServiceLocator* locator, const std::string& name,
                                                  const std::optional<std::uint32_t>& index) {
    return MakeConfiguredAction<FirewallDelRule>(locator, [&](FirewallDelRule& action) {
        action.SetName(name);
        if (index) action.SetIndex(*index);
    });
}

}  // namespace vesk::remote_actions
