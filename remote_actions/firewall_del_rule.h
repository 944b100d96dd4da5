// The firewall del-rule action: removes one packet rule, found by name, by index or by both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "remote_actions/packet_rule_selection.h"
#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class FirewallDelRule : public PlainAction, public PacketRuleSelection {
 public:
  explicit FirewallDelRule(quon::IServiceLocator* locator) : PlainAction(locator) {}

  // Reads the firewall task's settings, makes this command's one change and sends them back.
  CommandResult Exec(quon::IServiceLocator* remote) override;
};

quon::objptr_t<IAction> MakeFirewallDelRuleAction(quon::IServiceLocator* locator, const std::string& name,
                                                  const std::optional<std::uint32_t>& index);

}  // namespace vesk::remote_actions
