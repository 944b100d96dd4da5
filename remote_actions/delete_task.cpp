// The delete-task action: one task manager call and its results.
#include "remote_actions/delete_task.h"

#include <cstdint>
#include <string>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/task_results.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/delete_task";
// The source lines the traces must show, fixed by the action's description, not where the calls stand.
constexpr std::int32_t kTaskManagerLine = 35;

}  // namespace

DeleteTask::DeleteTask(quon::IServiceLocator* locator) : PlainAction(locator) {}

void DeleteTask::SetTask(const quon::types::string16_t& value) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::DeleteTask::SetTask(const string16_t&)");
  task_ = value;
}

CommandResult DeleteTask::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(),
                 "virtual vesk::CommandResult "
                 "vesk::remote_actions::DeleteTask::Exec(quon::IServiceLocator*)");
  const quon::objptr_t<IVeskTaskManager> manager = GetTaskManager(remote, {kSource, kTaskManagerLine});
  OptionalTaskDetail detail;
  const result_t result = manager->Delete(task_, detail);
  const std::string task = quon::ConvertUtf16ToUtf8Replacing(task_);
  if (result == quon::sOk) return {};
  if (result == quon::errNotFound)
    throw InvalidTaskIdentifierException(FormatMessage(msg::TaskNotFound1, 0, task));
  // Not negative, yet a refusal: the product keeps its own tasks.
  if (result == task_result::SystemTask)
    throw TaskManagementException(TranslationInnards::Tr(msg::CannotDeleteSystemTask, 0));
  if (result == task_result::InvalidState)
    throw InvalidTaskStateException(TranslationInnards::Tr(msg::CannotDeleteNonStoppedTask, 0));
  ThrowUnknownResult(result);
}

}  // namespace vesk::remote_actions
