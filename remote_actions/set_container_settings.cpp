// The SetContainerSettings action and its builder; reading the file and the service call are still to come.
#include "remote_actions/set_container_settings.h"

namespace vesk::remote_actions {

SetContainerSettings::SetContainerSettings(quon::IServiceLocator* locator)
    : SettingsChangeAction(
          locator, "SetContainerSettings",
          "virtual vesk::CommandResult vesk::remote_actions::SetContainerSettings::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeSetContainerSettingsAction(quon::IServiceLocator* locator, const std::string& file,
                                                       settings::SettingsChangeList& list, bool json) {
    return MakeSettingsChangeAction<SetContainerSettings>(locator, file, list, json);
}

}  // namespace vesk::remote_actions
