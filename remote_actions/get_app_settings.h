// The get-app-settings action: the application settings as key=value text or JSON, in a file or as the
// command's output.
#pragma once

#include "remote_actions/settings_action.h"

namespace vesk::remote_actions {

class GetAppSettings : public SettingsAction, public JsonOutputSwitch {
 public:
  explicit GetAppSettings(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;
};

// Sets the file and turns JSON output on when asked.
quon::objptr_t<IAction> MakeGetAppSettingsAction(quon::IServiceLocator* locator, const char* file, bool json);

}  // namespace vesk::remote_actions
