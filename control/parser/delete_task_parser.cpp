// Parser of --delete-task: one task identifier.
#include "control/parser/task_words.h"
#include "remote_actions/delete_task.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::DeleteTask>::Parse() const {
  return MakeSingleTaskAction<remote_actions::DeleteTask>(argv, GetServiceLocator());
}

}  // namespace vesk::control
