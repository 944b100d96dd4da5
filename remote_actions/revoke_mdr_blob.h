// The remove-mdr-blob action: removes the detection-and-response configuration. It has no parameters.
#pragma once

#include "remote_actions/pending_action.h"

namespace vesk::remote_actions {

class RevokeMdrBlob : public PendingAction {
 public:
  explicit RevokeMdrBlob(quon::IServiceLocator* locator);
};

quon::objptr_t<IAction> MakeRevokeMdrBlobAction(quon::IServiceLocator* locator);

}  // namespace vesk::remote_actions
