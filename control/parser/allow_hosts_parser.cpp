// Parser of --allow-hosts: one or more host words; only option words are refused here, the hosts
// themselves are parsed by the action.
#include <string>
#include <utility>
#include <vector>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/allow_hosts.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::AllowHosts>::Parse() const {
  std::vector<std::string> hosts;
  for (int index = 0; index < argc; ++index) {
    if (IsOptionWord(argv[index])) ThrowUnknownArgument(argv[index]);
    hosts.emplace_back(argv[index]);
  }
  return remote_actions::MakeAllowHostsAction(GetServiceLocator(), std::move(hosts));
}

}  // namespace vesk::control
