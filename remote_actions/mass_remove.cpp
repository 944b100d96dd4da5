// The mass removal action: the service removes every item of the backup storage that the filter
// selects.
#include "remote_actions/mass_remove.h"

#include <string>
#include <utility>

#include "remote_actions/backup_manager_access.h"

namespace vesk::remote_actions {
namespace {

constexpr const char* kSource = "remote_actions/mass_remove";

}  // namespace

MassRemove::MassRemove(quon::IServiceLocator* locator)
    : TracedAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::MassRemove::Exec(quon::IServiceLocator*)") {}

void MassRemove::SetQuery(QueryFilter& filter) {
  query_.conditions = std::move(filter.conditions);
  query_.count = filter.count;
  query_.offset = filter.offset;
}

CommandResult MassRemove::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  const quon::objptr_t<IVeskBackupManager> manager =
      GetBackupManager(remote, kSource, __LINE__, "Cannot get vesk.IVesktBackupManager");
  const result_t answer = manager->Remove(query_);
  if (QUON_FAILED(answer))
    throw quon::AppendExceptionText(quon::CheckResultFailedException(kSource, __LINE__, answer),
                                    "Failed to remove backup items");
  return {std::string(), answer};
}

quon::objptr_t<IAction> MakeMassRemoveAction(quon::IServiceLocator* locator, QueryFilter&& filter) {
  return MakeConfiguredAction<MassRemove>(locator,
                                          [&filter](MassRemove& action) { action.SetQuery(filter); });
}

}  // namespace vesk::remote_actions
