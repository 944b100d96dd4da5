// The ImportSettingsJson action and its builder; the service call is still to come.
#include "remote_actions/import_settings_json.h"

namespace vesk::remote_actions {

ImportSettingsJson::ImportSettingsJson(quon::IServiceLocator* locator)
    : SettingsAction(
          locator, "ImportSettingsJson",
          "virtual vesk::CommandResult vesk::remote_actions::ImportSettingsJson::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeImportSettingsJsonAction(quon::IServiceLocator* locator, const std::string& file) {
    return MakeFileSettingsAction<ImportSettingsJson>(locator, file);
}

}  // namespace vesk::remote_actions
