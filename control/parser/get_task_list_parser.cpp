// Parser of --get-task-list: no word, or one beginning of "--json" (even "-" or the empty word).
#include <string>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/get_task_list.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetTaskList>::Parse() const {
  const bool json = argc == 1;
  if (json && !IsBeginningOf(argv[0], "--json")) ThrowUnknownArgument(argv[0]);

  quon::objptr_t<remote_actions::GetTaskList> action;
  remote_actions::CreateActionObject(action, GetServiceLocator());
  if (json) action->SetJsonOutput(true);
  return AsAction(action);
}

}  // namespace vesk::control
