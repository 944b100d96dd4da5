// The mass removal action and its builder; asking the backup storage is still to come.
#include "remote_actions/mass_remove.h"

#include <utility>

namespace vesk::remote_actions {

MassRemove::MassRemove(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::MassRemove::Exec(quon::IServiceLocator*)") {}

void MassRemove::SetQuery(QueryFilter& filter) {
    query_.conditions = std::move(filter.conditions);
    query_.count = filter.count;
    query_.offset = filter.offset;
}

quon::objptr_t<IAction> MakeMassRemoveAction(quon::IServiceLocator* locator, QueryFilter&& filter) {
    return MakeConfiguredAction<MassRemove>(locator, [&filter](MassRemove& action) { action.SetQuery(filter); });
}

}  // namespace vesk::remote_actions
