// The GetNetSettings action: the handler's settings shown as they come, and its builder.
#include "remote_actions/get_net_settings.h"

#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/net_settings_handler.h"

namespace vesk::remote_actions {

namespace {
constexpr const char* kSource = "remote_actions/get_net_settings";
}  // namespace

GetNetSettings::GetNetSettings(quon::IServiceLocator* locator)
    : SettingsReadAction(
          locator, "GetNetSettings",
          "virtual vesk::CommandResult vesk::remote_actions::GetNetSettings::Exec(quon::IServiceLocator*)") {}

CommandResult GetNetSettings::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  const quon::any_struct_t settings =
      FetchSettings<INetSettingsHandler, &INetSettingsHandler::GetNetSettings>(
          remote, {kSource, __LINE__}, "Cannot get interface INetSettingsHandler", "Cannot get net settings");
  return ShowSettings(GetServiceLocator(), settings, GetSettingList(), GetJsonOutput(), GetFile());
}

quon::objptr_t<IAction> MakeGetNetSettingsAction(quon::IServiceLocator* locator, const std::string& file,
                                                 std::vector<std::string>&& names, bool json) {
  return MakeSettingNamesAction<GetNetSettings>(locator, file, std::move(names), json);
}

}  // namespace vesk::remote_actions
