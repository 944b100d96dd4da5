// Parser of -F --del-rule: the rule to remove, by "--name", by "--index" or by both.
#include <string>

#include "control/parser/firewall_words.h"
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/firewall_del_rule.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::FirewallDelRule>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::FirewallDelRule);
  std::string name;
  IndexTarget index;
  const FirewallHandlers handlers = {
      TextOption(firewall_option::Name, name),
      IndexOption(firewall_option::Index, index),
  };
  ScanFirewallOptions(argc, argv, 0, handlers);
  if (name.empty() && !index) ThrowSyntaxError(msg::MissingRuleNameOrRuleIndex);
  return remote_actions::MakeFirewallDelRuleAction(GetServiceLocator(), name, index);
}

}  // namespace vesk::control
