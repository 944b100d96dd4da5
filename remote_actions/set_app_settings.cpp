// The SetAppSettings action: the change list, with the settings file read into it, handed to the service; and
// its builder.
#include "remote_actions/set_app_settings.h"

#include "quon/trace/trace_record.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/app_settings_handler.h"
#include "vesk_common/interfaces/settings_structures.h"

namespace vesk::remote_actions {

namespace {
// Changes the application settings through the service. The builder gives the action its file
// name, acceptance flag and change list; Exec then reads the file into that list, gets the handler
// from the locator it is passed and hands over list and acceptance together. The setters must
// therefore run before Exec.
constexpr const char* kSource = "remote_actions/set_app_settings";
}  // namespace

SetAppSettings::SetAppSettings(quon::IServiceLocator* locator)
    : SettingsChangeAction(
          locator, "SetAppSettings",
          "virtual vesk::CommandResult vesk::remote_actions::SetAppSettings::Exec(quon::IServiceLocator*)") {}

void SetAppSettings::SetAcceptHvn(bool value) {
  TraceSetter("SetAcceptHvn(bool)");
  acceptHvn_ = value;
}

CommandResult SetAppSettings::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  // This is the action's own list, not a copy, so what the file adds stays in the action after
  // Exec.
  settings::SettingsChangeList& changes = EditChanges();
  PrepareSettingsChanges(GetServiceLocator(), GetTracer(), AppSettings::SERID, GetFile(), GetJson(), changes);
  const quon::objptr_t<IAppSettingsHandler> handler = GetServiceInterface<IAppSettingsHandler>(
      remote, {kSource, __LINE__}, "Cannot get interface IAppSettingsHandler");
  ValidationMessages messages;
  SetAppSettingsOptions options;
  // The acceptance travels beside the key=value list, not in it, and is false unless
  // SetAcceptHvn(true) was called.
  options.acceptHvnStatement = GetAcceptHvn();
  const CommandResult result =
      MapSettingsChangeResult(handler->SetAppSettings(changes, messages, &options), messages, true);
  // Reached only when the mapping returns: a result it turns into an exception leaves no such
  // record.
  TraceLine(GetTracer(), quon::traceLevelDetail,
            {"Calling AppSettingsHandler::SetAppSettings:\n" + result.text});
  return result;
}

quon::objptr_t<IAction> MakeSetAppSettingsAction(quon::IServiceLocator* locator, const std::string& file,
                                                 bool acceptHvn, settings::SettingsChangeList& list,
                                                 bool json) {
  return MakeConfiguredAction<SetAppSettings>(locator, [&](SetAppSettings& action) {
    action.SetFile(file);
    action.SetAcceptHvn(acceptHvn);
    action.SetSettings(list);
    // SetJson can only switch the flag on, so it is skipped for false and the flag keeps its
    // initial false.
    if (json) action.SetJson();
  });
}

}  // namespace vesk::remote_actions
