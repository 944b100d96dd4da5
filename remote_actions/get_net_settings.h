// The get-net-settings action: the network settings as key=value text or JSON, in a file or as the
// command's output.
#pragma once

#include <string>
#include <vector>

#include "remote_actions/settings_action.h"

namespace vesk::remote_actions {

class GetNetSettings : public SettingsReadAction, public JsonOutputSwitch {
 public:
  explicit GetNetSettings(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;
};

// Sets the file, then the names (taken over), and turns JSON output on when asked.
quon::objptr_t<IAction> MakeGetNetSettingsAction(quon::IServiceLocator* locator, const std::string& file,
                                                 std::vector<std::string>&& names, bool json);

}  // namespace vesk::remote_actions
