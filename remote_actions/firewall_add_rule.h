// The firewall add-rule action: inserts a packet rule into the firewall task's rule list.
#pragma once

#include <cstdint>
#include <string>

#include "remote_actions/packet_rule_selection.h"
#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

// The rule's fields as typed, each empty when not given; the action interprets them when it runs.
struct PacketRuleTexts {
  std::string name;
  std::string action;
  std::string protocol;
  std::string direction;
  std::string remote;
  std::string local;
};

class FirewallAddRule : public PlainAction {
 public:
  explicit FirewallAddRule(quon::IServiceLocator* locator) : PlainAction(locator) {}

  // Reads the firewall task's settings, makes this command's one change and sends them back.
  CommandResult Exec(quon::IServiceLocator* remote) override;

  // A position beyond the last rule appends the rule.
  void SetRule(const PacketRuleTexts& rule, std::uint32_t position);

  const PacketRuleTexts& GetRule() const { return rule_; }
  std::uint32_t GetPosition() const { return position_; }

 private:
  PacketRuleTexts rule_;
  std::uint32_t position_ = kRulePositionAtEnd;
};

quon::objptr_t<IAction> MakeFirewallAddRuleAction(quon::IServiceLocator* locator, const std::string& name,
                                                  const std::string& action, const std::string& protocol,
                                                  const std::string& direction, const std::string& remote,
                                                  const std::string& local, std::uint32_t position);

}  // namespace vesk::remote_actions
