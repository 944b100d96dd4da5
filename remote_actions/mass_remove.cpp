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

void MassRemove::SetQuery(QueryFilter& filter) { TakeBackupFilter(query_, filter); }

CommandResult MassRemove::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  const result_t answer =
      CallBackupManager(remote, kSource, __LINE__, "Failed to remove backup items",
                        [this](IVeskBackupManager& manager) { return manager.Remove(query_); });
  return {std::string(), answer};
}

quon::objptr_t<IAction> MakeMassRemoveAction(quon::IServiceLocator* locator, QueryFilter&& filter) {
  return MakeConfiguredAction<MassRemove>(locator,
                                          [&filter](MassRemove& action) { action.SetQuery(filter); });
}

}  // namespace vesk::remote_actions
