// Parser of --resume-task: one task identifier, handed to the action's builder.
#include "control/parser/task_words.h"
#include "remote_actions/resume_task.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::ResumeTask>::Parse() const {
  quon::objptr_t<remote_actions::IAction> action;
  remote_actions::MakeResumeTaskAction(action, GetServiceLocator(), SingleTaskIdentifier(argv));
  return action;
}

}  // namespace vesk::control
