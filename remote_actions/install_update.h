// The update-application action: installs the downloaded application update. It has no parameters.
#pragma once

#include "remote_actions/pending_action.h"

namespace vesk::remote_actions {

class InstallUpdate : public PendingAction {
 public:
  explicit InstallUpdate(quon::IServiceLocator* locator);
};

quon::objptr_t<IAction> MakeInstallUpdateAction(quon::IServiceLocator* locator);

}  // namespace vesk::remote_actions
