// The export-settings action: every application setting as ini-style text, written to the file, or as the
// command's output.
#pragma once

#include <string>

#include "remote_actions/settings_action.h"

namespace vesk::remote_actions {

class ExportSettings : public SettingsAction {
 public:
  explicit ExportSettings(quon::IServiceLocator* locator);

  // The export with the application and network settings as their handlers hold them now.
  CommandResult Exec(quon::IServiceLocator* remote) override;
};

quon::objptr_t<IAction> MakeExportSettingsAction(quon::IServiceLocator* locator, const std::string& file);

}  // namespace vesk::remote_actions
