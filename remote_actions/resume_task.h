// The resume-task action: asks the task manager to continue one task.
#pragma once

#include <string>

#include "quon/base/objptr.h"
#include "quon/strings/string.h"
#include "remote_actions/action.h"

namespace vesk::remote_actions {

class ResumeTask : public PlainAction {
 public:
  explicit ResumeTask(quon::IServiceLocator* locator);
  virtual ~ResumeTask() = default;

  void SetTask(const quon::types::string16_t& task);
  const quon::types::string16_t& GetTask() const { return task_; }

  // One task manager call; success gives the scheduled message with code 0, every other result a
  // command error.
  CommandResult Exec(quon::IServiceLocator* remote) override;

 private:
  quon::types::string16_t task_;
};

// Creates the action and stores `task` (UTF-8, as typed) converted to UTF-16; std::bad_cast for text
// that is not valid in the process locale.
void MakeResumeTaskAction(quon::objptr_t<IAction>& out, quon::IServiceLocator* locator,
                          const std::string& task);

}  // namespace vesk::remote_actions
