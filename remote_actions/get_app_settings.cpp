// The GetAppSettings action and its builder; the service call is still to come.
#include "remote_actions/get_app_settings.h"

namespace vesk::remote_actions {

GetAppSettings::GetAppSettings(quon::IServiceLocator* locator)
    : SettingsAction(locator, "GetAppSettings",
                     "virtual vesk::CommandResult vesk::remote_actions::GetAppSettings::Exec(quon::IServiceLocator*)") {
}

quon::objptr_t<IAction> MakeGetAppSettingsAction(quon::IServiceLocator* locator, const char* file, bool json) {
    return MakeConfiguredAction<GetAppSettings>(locator, [&](GetAppSettings& action) {
        action.SetFile(file);
        if (json) action.SetJsonOutput(true);
    });
}

}  // namespace vesk::remote_actions
