// The JSON import-settings action: application settings read from a JSON file.
#pragma once

#include <string>

#include "remote_actions/settings_action.h"

namespace vesk::remote_actions {

class ImportSettingsJson : public SettingsAction {
 public:
  explicit ImportSettingsJson(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;
};

quon::objptr_t<IAction> MakeImportSettingsJsonAction(quon::IServiceLocator* locator, const std::string& file);

}  // namespace vesk::remote_actions
