// The SetContainerSettings action: the change list, with the settings file read into it, handed to the
// service; and its builder.
#include "remote_actions/set_container_settings.h"

#include "quon/trace/trace_record.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/container_settings_handler.h"
#include "vesk_common/interfaces/settings_structures.h"

namespace vesk::remote_actions {

namespace {
// Changes the container settings through the service. Exec completes the action's change list from
// the settings file and then leaves the call, its trace and the mapping of its result to
// SendGroupChanges. The builder has to supply the file and the list before Exec runs.
constexpr const char* kSource = "remote_actions/set_container_settings";
}  // namespace

SetContainerSettings::SetContainerSettings(quon::IServiceLocator* locator)
    : SettingsChangeAction(locator, "SetContainerSettings",
                           "virtual vesk::CommandResult "
                           "vesk::remote_actions::SetContainerSettings::Exec(quon::IServiceLocator*)") {}

CommandResult SetContainerSettings::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  settings::SettingsChangeList& changes = EditChanges();
  // The file is loaded through the action's own locator, whereas the handler below is looked up
  // through `remote`. This step must come first, because the same list is sent next.
  PrepareSettingsChanges(GetServiceLocator(), GetTracer(), ContainerSettings::SERID, GetFile(), GetJson(),
                         changes);
  return SendGroupChanges<IContainerSettingsHandler, &IContainerSettingsHandler::SetContainerSettings>(
      GetTracer(), remote, {kSource, __LINE__}, "Cannot get interface IContainerSettingsHandler",
      "Calling ContainerSettingsHandler::SetContainerSettings:\n", changes);
}

quon::objptr_t<IAction> MakeSetContainerSettingsAction(quon::IServiceLocator* locator,
                                                       const std::string& file,
                                                       settings::SettingsChangeList& list, bool json) {
  // The shared builder calls SetFile, SetSettings and, for JSON, SetJson, so this class must keep
  // a SetSettings that takes the list by reference.
  return MakeSettingsChangeAction<SetContainerSettings>(locator, file, list, json);
}

}  // namespace vesk::remote_actions
