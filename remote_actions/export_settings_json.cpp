// The ExportSettingsJson action and its builder; the service call is still to come.
#include "remote_actions/export_settings_json.h"

namespace vesk::remote_actions {

ExportSettingsJson::ExportSettingsJson(quon::IServiceLocator* locator)
    : SettingsAction(
          locator, "ExportSettingsJson",
          "virtual vesk::CommandResult vesk::remote_actions::ExportSettingsJson::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeExportSettingsJsonAction(quon::IServiceLocator* locator, const std::string& file) {
    return MakeFileSettingsAction<ExportSettingsJson>(locator, file);
}

}  // namespace vesk::remote_actions
