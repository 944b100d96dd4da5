// Parser of --start-task: a task identifier with the switches -W and --progress in any order.
#include "control/parser/parser_helpers.h"
#include "control/parser/task_words.h"
#include "remote_actions/start_task.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

// Refusals come in a fixed order: a missing task from the scan, then the conflict of the two
// switches, then a bad identifier. The action is created after all of them.
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::StartTask>::Parse() const {
  // The scan sets the `on` flags in this array, so the indexes read below must follow its order.
  TaskSwitch switches[] = {{"-W"}, {"--progress"}};
  const std::string task = ScanTaskAndSwitches(argc, argv, switches);
  const bool wait = switches[0].on;
  const bool progress = switches[1].on;
  if (wait && progress) ThrowSyntaxError(msg::WaitAndProgressOptionAtSameTime);
  CheckTaskIdentifier(task.c_str());

  quon::objptr_t<remote_actions::StartTask> action;
  remote_actions::CreateActionObject(action, GetServiceLocator());
  action->SetTask(quon::ConvertUtf8ToUtf16(task));
  action->SetWaitEvents(wait);
  action->SetShowProgress(progress);
  return AsAction(action);
}

}  // namespace vesk::control
