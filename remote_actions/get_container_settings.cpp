// The GetContainerSettings action: the handler's settings shown as they come, and its builder.
#include "remote_actions/get_container_settings.h"

#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/container_settings_handler.h"

namespace vesk::remote_actions {

namespace {
constexpr const char* kSource = "remote_actions/get_container_settings";
}  // namespace

GetContainerSettings::GetContainerSettings(quon::IServiceLocator* locator)
    : SettingsReadAction(locator, "GetContainerSettings",
                         "virtual vesk::CommandResult "
                         "vesk::remote_actions::GetContainerSettings::Exec(quon::IServiceLocator*)") {}

CommandResult GetContainerSettings::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  const quon::any_struct_t settings =
      FetchSettings<IContainerSettingsHandler, &IContainerSettingsHandler::GetContainerSettings>(
          remote, {kSource, __LINE__}, "Cannot get interface IContainerSettingsHandler",
          "Cannot get container settings");
  return ShowSettings(GetServiceLocator(), settings, GetSettingList(), GetJsonOutput(), GetFile());
}

quon::objptr_t<IAction> MakeGetContainerSettingsAction(quon::IServiceLocator* locator,
                                                       const std::string& file,
                                                       std::vector<std::string>&& names, bool json) {
  return MakeSettingNamesAction<GetContainerSettings>(locator, file, std::move(names), json);
}

}  // namespace vesk::remote_actions
