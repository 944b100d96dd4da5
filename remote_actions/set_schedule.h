// The set-schedule action: changes one task's schedule from key=value words or a schedule file.
#pragma once

#include <string>

#include "quon/strings/string.h"
#include "remote_actions/settings_action.h"

namespace vesk::remote_actions {

class SetSchedule : public SettingsChangeAction {
 public:
  explicit SetSchedule(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;

  void SetTask(const quon::types::string16_t& value);
  const quon::types::string16_t& GetTask() const { return task_; }

  // Takes the list over; `list` is left empty.
  void SetScheduleList(settings::SettingsChangeList& list) {
    TakeChanges("SetScheduleList(SettingsChangeList&)", list);
  }

 private:
  quon::types::string16_t task_;
};

// Sets the task in UTF-16 (std::bad_cast for a word that is no text in the locale), the file and the
// changes (taken over); with `json` the file is read as JSON.
quon::objptr_t<IAction> MakeSetScheduleAction(quon::IServiceLocator* locator, const std::string& task,
                                              const std::string& file, settings::SettingsChangeList& list,
                                              bool json);

}  // namespace vesk::remote_actions
