// Parser of --update-application: the command takes no word.
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/install_update.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::InstallUpdate>::Parse() const {
  if (argc != 0) ThrowSyntaxError(msg::WrongArgumentsNumber);
  return remote_actions::MakeInstallUpdateAction(GetServiceLocator());
}

}  // namespace vesk::control
