// The firewall move-rule action: takes one packet rule out of the list and inserts it at a position.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "remote_actions/packet_rule_selection.h"
#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class FirewallMoveRule : public PlainAction, public PacketRuleSelection {
 public:
  explicit FirewallMoveRule(quon::IServiceLocator* locator) : PlainAction(locator) {}

  // Reads the firewall task's settings, makes this command's one change and sends them back.
  CommandResult Exec(quon::IServiceLocator* remote) override;

  // A position beyond the remaining rules appends the rule.
  void SetPosition(std::uint32_t position) { position_ = position; }
  std::uint32_t GetPosition() const { return position_; }

 private:
  std::uint32_t position_ = kRulePositionAtEnd;
};

quon::objptr_t<IAction> MakeFirewallMoveRuleAction(quon::IServiceLocator* locator, const std::string& name,
                                                   const std::optional<std::uint32_t>& index,
                                                   std::uint32_t position);

}  // namespace vesk::remote_actions
