// The JSON export-settings action: every application setting as JSON, written to the file, or as the
// command's output.
#pragma once

#include <string>

#include "remote_actions/settings_action.h"

namespace vesk::remote_actions {

class ExportSettingsJson : public SettingsAction {
 public:
  explicit ExportSettingsJson(quon::IServiceLocator* locator);

  // The export as the task manager hands it out.
  CommandResult Exec(quon::IServiceLocator* remote) override;
};

quon::objptr_t<IAction> MakeExportSettingsJsonAction(quon::IServiceLocator* locator, const std::string& file);

}  // namespace vesk::remote_actions
