// The GetSettings action and its builder; the service call is still to come.
#include "remote_actions/get_settings.h"

namespace vesk::remote_actions {

GetSettings::GetSettings(quon::IServiceLocator* locator)
    : TaskSettingsReadAction(
          locator, "GetSettings",
          "virtual vesk::CommandResult vesk::remote_actions::GetSettings::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeGetSettingsAction(quon::IServiceLocator* locator, const std::string& task,
                                              const std::string& file, std::vector<std::string>&& names) {
    return MakeTaskSettingNamesAction<GetSettings>(locator, task, file, std::move(names));
}

}  // namespace vesk::remote_actions
