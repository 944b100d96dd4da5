// The get-settings action: one task's settings as key=value text, in a file or as the command's output.
#pragma once

#include <string>
#include <vector>

#include "remote_actions/settings_action.h"

namespace vesk::remote_actions {

class GetSettings : public TaskSettingsReadAction {
 public:
  explicit GetSettings(quon::IServiceLocator* locator);

  // Asks the task manager for the task's settings and prints them; the service's code on success.
  CommandResult Exec(quon::IServiceLocator* remote) override;
};

// Sets the file, the task and then the names (taken over).
quon::objptr_t<IAction> MakeGetSettingsAction(quon::IServiceLocator* locator, const std::string& task,
                                              const std::string& file, std::vector<std::string>&& names);

}  // namespace vesk::remote_actions
