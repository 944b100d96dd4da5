// The set-app-settings action: changes the application settings from key=value words and a settings
// file, with the administrator's acceptance of the cloud reputation network statement.
#pragma once

#include <string>

#include "remote_actions/settings_action.h"

namespace vesk::remote_actions {

class SetAppSettings : public SettingsChangeAction {
 public:
  explicit SetAppSettings(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;

  // Takes the list over; `list` is left empty.
  void SetSettings(settings::SettingsChangeList& list) {
    TakeChanges("SetSettings(SettingsChangeList&)", list);
  }
  void SetAcceptHvn(bool value);
  bool GetAcceptHvn() const { return acceptHvn_; }

 private:
  bool acceptHvn_ = false;
};

// Sets the file, the acceptance and the changes (taken over); with `json` the file is read as JSON.
quon::objptr_t<IAction> MakeSetAppSettingsAction(quon::IServiceLocator* locator, const std::string& file,
                                                 bool acceptHvn, settings::SettingsChangeList& list,
                                                 bool json);

}  // namespace vesk::remote_actions
