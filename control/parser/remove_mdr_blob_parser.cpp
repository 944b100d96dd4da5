// Parser of --remove-mdr-blob: the command takes no word.
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/revoke_mdr_blob.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::RevokeMdrBlob>::Parse() const {
  if (argc != 0) ThrowSyntaxError(msg::WrongArgumentsNumber);
  return remote_actions::MakeRevokeMdrBlobAction(GetServiceLocator());
}

}  // namespace vesk::control
