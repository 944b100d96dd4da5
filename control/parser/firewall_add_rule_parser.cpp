// Parser of -F --add-rule: every field of the new packet rule is an option, and none is required.
#include <string>

#include "control/parser/firewall_words.h"
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/firewall_add_rule.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::FirewallAddRule>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::FirewallAddRule);
  std::string name, action, protocol, direction, remote, local;
  IndexTarget at;
  const FirewallHandlers handlers = {
      TextOption(firewall_option::Name, name),
      TextOption(firewall_option::Action, action),
      TextOption(firewall_option::Protocol, protocol),
      TextOption(firewall_option::Direction, direction),
      TextOption(firewall_option::Remote, remote),
      TextOption(firewall_option::Local, local),
      IndexOption(firewall_option::At, at),
  };
  ScanFirewallOptions(argc, argv, 0, handlers);
  return remote_actions::MakeFirewallAddRuleAction(GetServiceLocator(), name, action, protocol, direction,
                                                   remote, local,
                                                   at.value_or(remote_actions::kRulePositionAtEnd));
}

}  // namespace vesk::control
