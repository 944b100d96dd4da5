// Parser of -F --move-rule: the rule to move, by "--name", by "--index" or by both, and its new
// position "--at" (the end of the list without it).
#include <string>

#include "control/parser/firewall_words.h"
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/firewall_move_rule.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::FirewallMoveRule>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::FirewallMoveRule);
  std::string name;
  IndexTarget index;
  IndexTarget at;
  const FirewallHandlers handlers = {
      TextOption(firewall_option::Name, name),
      IndexOption(firewall_option::Index, index),
      IndexOption(firewall_option::At, at),
  };
  ScanFirewallOptions(argc, argv, 0, handlers);
  if (name.empty() && !index) ThrowSyntaxError(msg::MissingRuleNameOrRuleIndex);
  return remote_actions::MakeFirewallMoveRuleAction(GetServiceLocator(), name, index,
                                                    at.value_or(remote_actions::kRulePositionAtEnd));
}

}  // namespace vesk::control
