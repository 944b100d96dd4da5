// The GetNetSettings action and its builder; the service call is still to come.
#include "remote_actions/get_net_settings.h"

namespace vesk::remote_actions {

GetNetSettings::GetNetSettings(quon::IServiceLocator* locator)
    : SettingsReadAction(
          locator, "GetNetSettings",
          "virtual vesk::CommandResult vesk::remote_actions::GetNetSettings::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeGetNetSettingsAction(quon::IServiceLocator* locator, const std::string& file,
                                                 std::vector<std::string>&& names, bool json) {
    return MakeSettingNamesAction<GetNetSettings>(locator, file, std::move(names), json);
}

}  // namespace vesk::remote_actions
