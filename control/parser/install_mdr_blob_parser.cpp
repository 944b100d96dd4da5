// Parser of --load-mdr-blob: one blob file path, passed on as typed; the action opens it relative to
// the working directory of the run.
#include "control/parser/parsers.h"
#include "remote_actions/install_mdr_blob.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::InstallMdrBlob>::Parse() const {
  return remote_actions::MakeInstallMdrBlobAction(GetServiceLocator(), argv[0]);
}

}  // namespace vesk::control
