// The SetNetSettings action: the change list, with the settings file read into it, handed to the service; and
// its builder.
#include "remote_actions/set_net_settings.h"

#include "quon/trace/trace_record.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/net_settings_handler.h"
#include "vesk_common/interfaces/settings_structures.h"

namespace vesk::remote_actions {

namespace {
// Changes the network settings through the service. The builder stores the file name and the
// change list in the action; Exec merges the file into the list and passes the list to the
// handler's method through SendGroupChanges, whose result it returns unchanged.
constexpr const char* kSource = "remote_actions/set_net_settings";
}  // namespace

SetNetSettings::SetNetSettings(quon::IServiceLocator* locator)
    : SettingsChangeAction(
          locator, "SetNetSettings",
          "virtual vesk::CommandResult vesk::remote_actions::SetNetSettings::Exec(quon::IServiceLocator*)") {}

CommandResult SetNetSettings::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  settings::SettingsChangeList& changes = EditChanges();
  // Fills `changes` in place under the serialization identifier of NetSettings, so it has to
  // finish before the list is sent.
  PrepareSettingsChanges(GetServiceLocator(), GetTracer(), NetSettings::SERID, GetFile(), GetJson(), changes);
  // Interface and method are template arguments and must belong together, since the method pointer
  // is a member of that interface.
  return SendGroupChanges<INetSettingsHandler, &INetSettingsHandler::SetNetSettings>(
      GetTracer(), remote, {kSource, __LINE__}, "Cannot get interface INetSettingsHandler",
      "Calling NetSettingsHandler::SetNetSettings:\n", changes);
}

quon::objptr_t<IAction> MakeSetNetSettingsAction(quon::IServiceLocator* locator, const std::string& file,
                                                 settings::SettingsChangeList& list, bool json) {
  return MakeSettingsChangeAction<SetNetSettings>(locator, file, list, json);
}

}  // namespace vesk::remote_actions
