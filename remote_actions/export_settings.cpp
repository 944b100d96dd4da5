// The ExportSettings action and its builder; the service call is still to come.
#include "remote_actions/export_settings.h"

namespace vesk::remote_actions {

ExportSettings::ExportSettings(quon::IServiceLocator* locator)
    : SettingsAction(locator, "ExportSettings",
                     "virtual vesk::CommandResult vesk::remote_actions::ExportSettings::Exec(quon::IServiceLocator*)") {
}

quon::objptr_t<IAction> MakeExportSettingsAction(quon::IServiceLocator* locator, const std::string& file) {
    return MakeFileSettingsAction<ExportSettings>(locator, file);
}

}  // namespace vesk::remote_actions
