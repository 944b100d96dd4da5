// The SetNetSettings action and its builder; reading the file and the service call are still to come.
#include "remote_actions/set_net_settings.h"

namespace vesk::remote_actions {

SetNetSettings::SetNetSettings(quon::IServiceLocator* locator)
    : SettingsChangeAction(
          locator, "SetNetSettings",
          "virtual vesk::CommandResult vesk::remote_actions::SetNetSettings::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeSetNetSettingsAction(quon::IServiceLocator* locator, const std::string& file,
                                                 settings::SettingsChangeList& list, bool json) {
    return MakeSettingsChangeAction<SetNetSettings>(locator, file, list, json);
}

}  // namespace vesk::remote_actions
