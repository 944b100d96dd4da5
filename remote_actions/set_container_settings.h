// The set-container-settings action: changes the container settings from key=value words and a settings file.
#pragma once

#include <string>

#include "remote_actions/settings_action.h"

namespace vesk::remote_actions {

class SetContainerSettings : public SettingsChangeAction {
 public:
  explicit SetContainerSettings(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;

  // Takes the list over; `list` is left empty.
  void SetSettings(settings::SettingsChangeList& list) {
    TakeChanges("SetSettings(SettingsChangeList&)", list);
  }
};

// Sets the file and the changes (taken over); with `json` the file is read as JSON.
quon::objptr_t<IAction> MakeSetContainerSettingsAction(quon::IServiceLocator* locator,
                                                       const std::string& file,
                                                       settings::SettingsChangeList& list, bool json);

}  // namespace vesk::remote_actions
