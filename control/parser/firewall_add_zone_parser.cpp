// Parser of -F --add-zone: the zone name as the first word, then "--address".
#include <string>

#include "control/parser/firewall_words.h"
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/firewall_add_zone.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::FirewallAddZone>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::FirewallAddZone);
  CheckWordCount();
  const std::string zone = argv[0];
  std::string address;
  const FirewallHandlers handlers = {TextOption(firewall_option::Address, address)};
  ScanFirewallOptions(argc, argv, 1, handlers);
  if (address.empty()) ThrowSyntaxError(msg::MissingAddress);
  return remote_actions::MakeFirewallAddZoneAction(GetServiceLocator(), zone, address);
}

}  // namespace vesk::control
