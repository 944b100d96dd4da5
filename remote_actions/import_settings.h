// The import-settings action: application settings read from an ini-style file.
#pragma once

#include <string>

#include "remote_actions/settings_action.h"

namespace vesk::remote_actions {

class ImportSettings : public SettingsAction {
public:
    explicit ImportSettings(quon::IServiceLocator* locator);
};

quon::objptr_t<IAction> MakeImportSettingsAction(quon::IServiceLocator* locator, const std::string& file);

}  // namespace vesk::remote_actions
