// Parser of --remove-mdr-blob: the command takes no word.
#include "control/parser/parsers.h"
#include "remote_actions/revoke_mdr_blob.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::RevokeMdrBlob>::Parse() const {
  return remote_actions::MakeRevokeMdrBlobAction(GetServiceLocator());
}

}  // namespace vesk::control
