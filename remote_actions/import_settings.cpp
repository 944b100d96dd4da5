// The ImportSettings action and its builder; the service call is still to come.
#include "remote_actions/import_settings.h"

namespace vesk::remote_actions {

ImportSettings::ImportSettings(quon::IServiceLocator* locator)
    : SettingsAction(locator, "ImportSettings",
                     "virtual vesk::CommandResult vesk::remote_actions::ImportSettings::Exec(quon::IServiceLocator*)") {
}

quon::objptr_t<IAction> MakeImportSettingsAction(quon::IServiceLocator* locator, const std::string& file) {
    return MakeFileSettingsAction<ImportSettings>(locator, file);
}

}  // namespace vesk::remote_actions
