// The remove-mdr-blob action: removes the detection-and-response configuration. It has no parameters.
#pragma once

#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class RevokeMdrBlob : public TracedAction {
 public:
  explicit RevokeMdrBlob(quon::IServiceLocator* locator);

  // Code 0 when the blob was removed; 1 when none was loaded or the removal failed, each with its text.
  CommandResult Exec(quon::IServiceLocator* remote) override;
};

quon::objptr_t<IAction> MakeRevokeMdrBlobAction(quon::IServiceLocator* locator);

}  // namespace vesk::remote_actions
