// The get-task-state action: one task's record from the task manager, printed as a block.
#include "remote_actions/get_task_state.h"

#include <cstdint>
#include <sstream>

#include "localization/message_format.h"
#include "quon/encoding/conversions.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "remote_actions/printers.h"
#include "remote_actions/task_results.h"
#include "vesk_common/interfaces/task_manager.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/get_task_state";
// The source lines of the checked calls, fixed by the action's description.
constexpr CallSite kTaskManagerSite{kSource, 34};
constexpr std::int32_t kGetTaskInfoLine = 46;

bool IsUnknownTask(result_t result) {
  return result == quon::errNotFound || result == quon::errNotSupported || result == task_result::UnknownTask;
}

}  // namespace

GetTaskState::GetTaskState(quon::IServiceLocator* locator) : PlainAction(locator) {}

void GetTaskState::SetTask(const quon::types::string16_t& value) { task_ = value; }

CommandResult GetTaskState::Exec(quon::IServiceLocator* remote) {
  const quon::objptr_t<IVeskTaskManager> manager = GetTaskManager(remote, kTaskManagerSite);
  TaskInfo info;
  OptionalTaskDetail detail;
  const result_t answer = manager->GetTaskInfo(task_, info, detail);
  if (IsUnknownTask(answer))
    throw InvalidTaskIdentifierException(
        FormatMessage(msg::TaskNotFound1, 0, quon::ConvertUtf16ToUtf8(task_)));
  if (QUON_FAILED(answer))
    throw quon::AppendExceptionText(quon::CheckResultFailedException(kSource, kGetTaskInfoLine, answer),
                                    "Error while taking task state.");
  std::ostringstream text;
  PrintTaskInfo(text, info);
  return {text.str(), answer};
}

}  // namespace vesk::remote_actions
