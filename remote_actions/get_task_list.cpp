// The get-task-list action: fetches every task, sorts by id and prints text blocks or a JSON array.
#include "remote_actions/get_task_list.h"

#include <algorithm>
#include <cstdint>
#include <sstream>

#include <json/value.h>
#include <json/writer.h>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/encoding/conversions.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "remote_actions/printers.h"
#include "remote_actions/task_results.h"
#include "vesk_common/interfaces/task_manager.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/get_task_list";
// The source lines of the checked calls, fixed by the action's description.
constexpr CallSite kTaskManagerSite{kSource, 68};
constexpr std::int32_t kGetTaskListLine = 72;

std::string Tr(Msg id) { return TranslationInnards::Tr(id, 0); }

TaskList FetchSortedTasks(quon::IServiceLocator* remote) {
  const quon::objptr_t<IVeskTaskManager> manager = GetTaskManager(remote, kTaskManagerSite);
  TaskList tasks;
  OptionalTaskDetail detail;
  const result_t answer = manager->GetTaskList(tasks, detail);
  if (QUON_FAILED(answer))
    throw quon::AppendExceptionText(quon::CheckResultFailedException(kSource, kGetTaskListLine, answer),
                                    "Error while taking task list.");
  std::sort(tasks.begin(), tasks.end(), [](const TaskInfo& a, const TaskInfo& b) { return a.id < b.id; });
  return tasks;
}

std::string TasksAsText(const TaskList& tasks) {
  std::ostringstream blocks;
  std::uint64_t count = 0;
  for (const TaskInfo& task : tasks) {
    ++count;
    PrintTaskInfo(blocks, task);
  }
  return FormatMessage(msg::NumberOfTasks1, 0, count) + "\n" + blocks.str();
}

std::string TasksAsJson(const TaskList& tasks) {
  Json::Value list;
  for (const TaskInfo& task : tasks) list.append(TaskInfoToJson(task));
  return Json::StyledWriter().write(list);
}

}  // namespace

GetTaskList::GetTaskList(quon::IServiceLocator* locator) : PlainAction(locator) {}

void GetTaskList::SetJsonOutput(bool value) { jsonOutput_ = value; }

CommandResult GetTaskList::Exec(quon::IServiceLocator* remote) {
  const TaskList tasks = FetchSortedTasks(remote);
  CommandResult result;
  result.text = jsonOutput_ ? TasksAsJson(tasks) : TasksAsText(tasks);
  return result;
}

Json::Value TaskInfoToJson(const TaskInfo& task) {
  const quon::types::string16_t& name = task.displayName.size() != 0 ? task.displayName : task.name;
  Json::Value object(Json::objectValue);
  object[Tr(msg::TaskInfoState)] = Tr(TaskStateMessage(task.state));
  object[Tr(msg::TaskInfoName)] = quon::ConvertUtf16ToUtf8Replacing(name);
  object[Tr(msg::TaskInfoID)] = FormatDecimal(task.id);
  object[Tr(msg::TaskInfoType)] = quon::ConvertUtf16ToUtf8(task.type);
  return object;
}

}  // namespace vesk::remote_actions
