// The GetSettingsJson action and its builder; the service call is still to come.
#include "remote_actions/get_settings_json.h"

namespace vesk::remote_actions {

GetSettingsJson::GetSettingsJson(quon::IServiceLocator* locator)
    : TaskSettingsReadAction(
          locator, "GetSettingsJson",
          "virtual vesk::CommandResult vesk::remote_actions::GetSettingsJson::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeGetSettingsJsonAction(quon::IServiceLocator* locator, const std::string& task,
                                                  const std::string& file, std::vector<std::string>&& names) {
    return MakeTaskSettingNamesAction<GetSettingsJson>(locator, task, file, std::move(names));
}

}  // namespace vesk::remote_actions
