// The load-mdr-blob action and its builder; reading the blob and the service call are still to come.
#include "remote_actions/install_mdr_blob.h"

namespace vesk::remote_actions {

InstallMdrBlob::InstallMdrBlob(quon::IServiceLocator* locator)
    : PendingAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::InstallMdrBlob::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeInstallMdrBlobAction(quon::IServiceLocator* locator, const std::string& path) {
  return MakeConfiguredAction<InstallMdrBlob>(locator,
                                              [&path](InstallMdrBlob& action) { action.SetFile(path); });
}

}  // namespace vesk::remote_actions
