// Parser of --get-task-state: one task identifier.
#include "control/parser/task_words.h"
#include "remote_actions/get_task_state.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetTaskState>::Parse() const {
  return MakeSingleTaskAction<remote_actions::GetTaskState>(argv, GetServiceLocator());
}

}  // namespace vesk::control
