// Parser of --get-blocked-hosts: the command takes no word.
#include "control/parser/parsers.h"
#include "remote_actions/get_blocked_hosts.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetBlockedHosts>::Parse() const {
  return remote_actions::MakeGetBlockedHostsAction(GetServiceLocator());
}

}  // namespace vesk::control
