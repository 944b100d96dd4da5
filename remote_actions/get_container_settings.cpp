// The GetContainerSettings action and its builder; the service call is still to come.
#include "remote_actions/get_container_settings.h"

namespace vesk::remote_actions {

GetContainerSettings::GetContainerSettings(quon::IServiceLocator* locator)
    : SettingsReadAction(
          locator, "GetContainerSettings",
          "virtual vesk::CommandResult vesk::remote_actions::GetContainerSettings::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeGetContainerSettingsAction(quon::IServiceLocator* locator, const std::string& file,
                                                       std::vector<std::string>&& names, bool json) {
    return MakeSettingNamesAction<GetContainerSettings>(locator, file, std::move(names), json);
}

}  // namespace vesk::remote_actions
