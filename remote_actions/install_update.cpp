// The update-application action and its builder; the service call is still to come.
#include "remote_actions/install_update.h"

namespace vesk::remote_actions {

InstallUpdate::InstallUpdate(quon::IServiceLocator* locator)
    : PendingAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::InstallUpdate::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeInstallUpdateAction(quon::IServiceLocator* locator) {
  return MakePlainAction<InstallUpdate>(locator);
}

}  // namespace vesk::remote_actions
