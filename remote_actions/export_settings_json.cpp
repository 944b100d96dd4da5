// The ExportSettingsJson action, which writes the task manager's export unchanged, and its builder.
#include "remote_actions/export_settings_json.h"

#include "remote_actions/settings_service.h"

namespace vesk::remote_actions {

ExportSettingsJson::ExportSettingsJson(quon::IServiceLocator* locator)
    : SettingsAction(locator, "ExportSettingsJson",
                     "virtual vesk::CommandResult "
                     "vesk::remote_actions::ExportSettingsJson::Exec(quon::IServiceLocator*)") {}

CommandResult ExportSettingsJson::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  quon::any_struct_t exported;
  const result_t exportResult = RequestExport(GetTracer(), remote, exported);
  CommandResult result = ShowSettings(GetServiceLocator(), exported, {}, true, GetFile());
  // An export without structure keeps the failure that ShowSettings gives it.
  if (result.code == quon::sOk) result.code = exportResult;
  return result;
}

quon::objptr_t<IAction> MakeExportSettingsJsonAction(quon::IServiceLocator* locator,
                                                     const std::string& file) {
  return MakeFileSettingsAction<ExportSettingsJson>(locator, file);
}

}  // namespace vesk::remote_actions
