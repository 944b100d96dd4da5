// Parser of --clear-web-auto-excluded: the command takes no word.
#include "control/parser/parsers.h"
#include "remote_actions/network_clear_web_auto.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::NetworkClearWebAuto>::Parse() const {
  quon::objptr_t<remote_actions::NetworkClearWebAuto> action;
  remote_actions::CreateActionObject(action, GetServiceLocator());
  return AsAction(action);
}

}  // namespace vesk::control
