// The backup query action and its builder; asking the backup storage is still to come.
#include "remote_actions/backup_query.h"

#include <utility>

namespace vesk::remote_actions {

BackupQuery::BackupQuery(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::BackupQuery::Exec(quon::IServiceLocator*)") {}

void BackupQuery::SetQuery(QueryFilter& filter) {
    query_.conditions = std::move(filter.conditions);
    query_.count = filter.count;
    query_.offset = filter.offset;
    query_.limit = filter.limit;
}

quon::objptr_t<IAction> MakeBackupQueryAction(quon::IServiceLocator* locator, QueryFilter&& filter, bool json) {
    return MakeConfiguredAction<BackupQuery>(locator, [&filter, json](BackupQuery& action) {
        action.SetQuery(filter);
        if (json) action.SetJsonOutput(true);
    });
}

}  // namespace vesk::remote_actions
