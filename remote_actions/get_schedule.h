// The get-schedule action: one task's schedule as ini-style text or JSON, in a file or as the command's
// output.
#pragma once

#include "quon/strings/string.h"
#include "remote_actions/settings_action.h"

namespace vesk::remote_actions {

class GetSchedule : public SettingsAction, public JsonOutputSwitch {
 public:
  explicit GetSchedule(quon::IServiceLocator* locator);

  void SetTask(const quon::types::string16_t& value);
  const quon::types::string16_t& GetTask() const { return task_; }

  // Asks the task manager for the task's schedule and prints it; the service's code on success.
  CommandResult Exec(quon::IServiceLocator* remote) override;

 private:
  quon::types::string16_t task_;
};

// Sets the task in UTF-16 (std::bad_cast for a word that is no text in the locale), the file only when
// one is named, and JSON output when asked.
quon::objptr_t<IAction> MakeGetScheduleAction(quon::IServiceLocator* locator, const char* task, bool json,
                                              const char* file);

}  // namespace vesk::remote_actions
