// The firewall add-rule action: a rule built from the options, inserted at its position or appended.
#include "remote_actions/firewall_add_rule.h"

#include <algorithm>

#include "remote_actions/firewall_settings.h"

namespace vesk::remote_actions {

// Hands RunFirewallEdit a lambda that parses the stored option texts and inserts the resulting
// rule into the fetched packet rule list. Parsing happens inside the edit, so a text that does not
// read throws before anything is written back. The builder stores the texts and position through
// SetRule, and Exec reads them later.
CommandResult FirewallAddRule::Exec(quon::IServiceLocator* remote) {
  return RunFirewallEdit(
      GetTracer(), remote, "remote_actions/firewall_add_rule", [this](FirewallSettings& settings) {
        PacketRuleList& rules = settings.PacketRules;
        const auto count = static_cast<std::uint32_t>(rules.size());
        // Clamping turns a position past the end into an append: with 3 rules, position 7 becomes
        // 3, which is end(). ParsePacketRule gets the clamped value too, so an unnamed rule is
        // then called "Packet rule #3".
        const std::uint32_t position = std::min(position_, count);
        const FirewallPacketRule rule = ParsePacketRule(rule_.name, rule_.action, rule_.protocol,
                                                        rule_.direction, rule_.remote, rule_.local, position);
        rules.insert(rules.begin() + position, rule);
      });
}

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
