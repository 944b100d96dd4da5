// Parser of -F --query: no further word at all.
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/firewall_query.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::FirewallQuery>::Parse() const {
  if (argc > 0) ThrowUnknownArgument(argv[0]);
  return remote_actions::MakeFirewallQueryAction(GetServiceLocator());
}

}  // namespace vesk::control
