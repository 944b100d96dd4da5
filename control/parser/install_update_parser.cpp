// Parser of --update-application: the command takes no word.
#include "control/parser/parsers.h"
#include "remote_actions/install_update.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::InstallUpdate>::Parse() const {
  return remote_actions::MakeInstallUpdateAction(GetServiceLocator());
}

}  // namespace vesk::control
