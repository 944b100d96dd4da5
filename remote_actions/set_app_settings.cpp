// The SetAppSettings action and its builder; reading the file and the service call are still to come.
#include "remote_actions/set_app_settings.h"

namespace vesk::remote_actions {

SetAppSettings::SetAppSettings(quon::IServiceLocator* locator)
    : SettingsChangeAction(
          locator, "SetAppSettings",
          "virtual vesk::CommandResult vesk::remote_actions::SetAppSettings::Exec(quon::IServiceLocator*)") {}

void SetAppSettings::SetAcceptHvn(bool value) {
    TraceSetter("SetAcceptHvn(bool)");
    acceptHvn_ = value;
}

quon::objptr_t<IAction> MakeSetAppSettingsAction(quon::IServiceLocator* locator, const std::string& file,
                                                 bool acceptHvn, settings::SettingsChangeList& list, bool json) {
    return MakeConfiguredAction<SetAppSettings>(locator, [&](SetAppSettings& action) {
        action.SetFile(file);
        action.SetAcceptHvn(acceptHvn);
        action.SetSettings(list);
        if (json) action.SetJson();
    });
}

}  // namespace vesk::remote_actions
