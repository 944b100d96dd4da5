// The restore action and its builder; asking the backup storage is still to come.
#include "remote_actions/restore.h"

#include <utility>

namespace vesk::remote_actions {

Restore::Restore(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::Restore::Exec(quon::IServiceLocator*)") {}

void Restore::SetItem(std::uint64_t objectId, quon::types::string16_t&& path) {
    objectId_ = objectId;
    path_ = std::move(path);
}

quon::objptr_t<IAction> MakeRestoreAction(quon::IServiceLocator* locator, std::uint64_t objectId,
                                          quon::types::string16_t&& path) {
    return MakeConfiguredAction<Restore>(locator, [objectId, &path](Restore& action) {
        action.SetItem(objectId, std::move(path));
    });
}

}  // namespace vesk::remote_actions
