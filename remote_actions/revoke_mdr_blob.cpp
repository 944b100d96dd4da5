// The remove-mdr-blob action and its builder; the service call is still to come.
#include "remote_actions/revoke_mdr_blob.h"

namespace vesk::remote_actions {

RevokeMdrBlob::RevokeMdrBlob(quon::IServiceLocator* locator)
    : PendingAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::RevokeMdrBlob::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeRevokeMdrBlobAction(quon::IServiceLocator* locator) {
  return MakePlainAction<RevokeMdrBlob>(locator);
}

}  // namespace vesk::remote_actions
