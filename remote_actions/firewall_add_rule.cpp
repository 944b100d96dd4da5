// The firewall add-rule action and its builder; editing the rule list is still to come.
#include "remote_actions/firewall_add_rule.h"

namespace vesk::remote_actions {

FirewallAddRule::FirewallAddRule(quon::IServiceLocator* locator)
    : PendingAction(
          locator, "virtual vesk::CommandResult vesk::remote_actions::FirewallAddRule::Exec(quon::IServiceLocator*)") {}

void FirewallAddRule::SetRule(const PacketRuleTexts& rule, std::uint32_t position) {
    rule_ = rule;
    position_ = position;
}

quon::objptr_t<IAction> MakeFirewallAddRuleAction(quon::IServiceLocator* locator, const std::string& name,
                                                  const std::string& action, const std::string& protocol,
                                                  const std::string& direction, const std::string& remote,
                                                  const std::string& local, std::uint32_t position) {
    return MakeConfiguredAction<FirewallAddRule>(locator, [&](FirewallAddRule& created) {
        created.SetRule({name, action, protocol, direction, remote, local}, position);
    });
}

}  // namespace vesk::remote_actions
