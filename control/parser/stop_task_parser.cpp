// Parser of --stop-task: a task identifier with the switch -W before or after it.
#include "control/parser/parser_helpers.h"
#include "control/parser/task_words.h"
#include "remote_actions/stop_task.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::StopTask>::Parse() const {
  TaskSwitch wait[] = {{"-W"}};
  const std::string task = ScanTaskAndSwitches(argc, argv, wait);
  CheckTaskIdentifier(task.c_str());

  quon::objptr_t<remote_actions::StopTask> action;
  remote_actions::CreateActionObject(action, GetServiceLocator());
  action->SetTask(quon::ConvertUtf8ToUtf16(task));
  action->SetWaitEvents(wait[0].on);
  return AsAction(action);
}

}  // namespace vesk::control
