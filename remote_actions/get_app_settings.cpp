// The GetAppSettings action: the handler's settings shown as they come, and its builder.
#include "remote_actions/get_app_settings.h"

#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/app_settings_handler.h"

namespace vesk::remote_actions {

namespace {
constexpr const char* kSource = "remote_actions/get_app_settings";
}  // namespace

GetAppSettings::GetAppSettings(quon::IServiceLocator* locator)
    : SettingsAction(
          locator, "GetAppSettings",
          "virtual vesk::CommandResult vesk::remote_actions::GetAppSettings::Exec(quon::IServiceLocator*)") {}

CommandResult GetAppSettings::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  const quon::any_struct_t settings =
      FetchSettings<IAppSettingsHandler, &IAppSettingsHandler::GetAppSettings>(
          remote, {kSource, __LINE__}, "Cannot get interface IAppSettingsHandler", "Cannot get app settings");
  return ShowSettings(GetServiceLocator(), settings, {}, GetJsonOutput(), GetFile());
}

quon::objptr_t<IAction> MakeGetAppSettingsAction(quon::IServiceLocator* locator, const char* file,
                                                 bool json) {
  return MakeConfiguredAction<GetAppSettings>(locator, [&](GetAppSettings& action) {
    action.SetFile(file);
    if (json) action.SetJsonOutput(true);
  });
}

}  // namespace vesk::remote_actions
