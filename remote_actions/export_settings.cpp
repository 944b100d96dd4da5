// The ExportSettings action, which refreshes the export's application and network settings before it
// writes them, and its builder.
#include "remote_actions/export_settings.h"

#include "quon/trace/trace_record.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/app_settings_handler.h"
#include "vesk_common/interfaces/net_settings_handler.h"
#include "vesk_common/interfaces/settings_structures.h"

namespace vesk::remote_actions {

namespace {
constexpr const char* kSource = "remote_actions/export_settings";
}  // namespace

ExportSettings::ExportSettings(quon::IServiceLocator* locator)
    : SettingsAction(
          locator, "ExportSettings",
          "virtual vesk::CommandResult vesk::remote_actions::ExportSettings::Exec(quon::IServiceLocator*)") {}

CommandResult ExportSettings::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  quon::any_struct_t exported;
  const result_t exportResult = RequestExport(GetTracer(), remote, exported);
  ExportedSettings& bundle = HeldStructure<ExportedSettings>(exported);
  {
    const quon::any_struct_t app = FetchSettings<IAppSettingsHandler, &IAppSettingsHandler::GetAppSettings>(
        remote, {kSource, __LINE__}, "Cannot get interface IAppSettingsHandler", "Cannot get app settings");
    bundle.AppSettings = HeldStructure<AppSettings>(app);
  }
  {
    const quon::any_struct_t net = FetchSettings<INetSettingsHandler, &INetSettingsHandler::GetNetSettings>(
        remote, {kSource, __LINE__}, "Cannot get interface INetSettingsHandler", "Cannot get net settings");
    bundle.NetSettings = HeldStructure<NetSettings>(net);
  }
  TraceLine(GetTracer(), quon::traceLevelDetail, {"Settings are valid, printing"});
  CommandResult result = ShowSettings(GetServiceLocator(), exported, {}, false, GetFile());
  result.code = exportResult;
  return result;
}

quon::objptr_t<IAction> MakeExportSettingsAction(quon::IServiceLocator* locator, const std::string& file) {
  return MakeFileSettingsAction<ExportSettings>(locator, file);
}

}  // namespace vesk::remote_actions
