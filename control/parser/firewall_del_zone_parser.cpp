// Parser of -F --del-zone: the zone name as the first word, then "--address", "--index" or both.
#include <string>

#include "control/parser/firewall_words.h"
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/firewall_del_zone.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::FirewallDelZone>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::FirewallDelZone);
  CheckWordCount();
  const std::string zone = argv[0];
  std::string address;
  IndexTarget index;
  const FirewallHandlers handlers = {
      TextOption(firewall_option::Address, address),
      IndexOption(firewall_option::Index, index),
  };
  ScanFirewallOptions(argc, argv, 1, handlers);
  if (address.empty() && !index) ThrowSyntaxError(msg::MissingAddressOrAddressIndex);
  return remote_actions::MakeFirewallDelZoneAction(GetServiceLocator(), zone, address, index);
}

}  // namespace vesk::control
