// Parser of -N --query: an optional section word, passed on unexamined (the action knows the sections).
#include <string>

#include "control/parser/parsers.h"
#include "remote_actions/network_query.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::NetworkQuery>::Parse() const {
  const std::string section = argc == 1 ? argv[0] : "";
  return remote_actions::MakeNetworkQueryAction(GetServiceLocator(), section);
}

}  // namespace vesk::control
