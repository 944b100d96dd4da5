// The create-task action: the new task's settings are built here, from the
// type's defaults and an optional settings file, and sent to the task manager
// whole.
#include "remote_actions/create_task.h"

#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/encoding/conversions.h"
#include "quon/paths/paths.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/settings_service.h"
#include "remote_actions/task_results.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/settings/settings_ini_reader.h"
#include "vesk_common/settings/settings_json_reader.h"
#include "vesk_common/settings/settings_update.h"
#include "vesk_common/task_settings/task_defaults.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/create_task";
// The source lines the traces must show, fixed by the action's description, not where the calls stand.
constexpr std::int32_t kTaskManagerLine = 114;

std::string Utf8OrEmpty(const quon::types::string16_t& text) {
  try {
    return quon::ConvertUtf16ToUtf8(text);
  } catch (...) {
    return std::string();
  }
}

// The task manager's create results after the service's own check, in the order
// they are tested.
[[noreturn]] void ThrowCreateResult(result_t result, const std::string& name, const TaskInfo& task,
                                    quon::ITracer* tracer) {
  if (result == quon::errAlreadyDone) {
    TraceLine(tracer, quon::traceLevelDetail, {"Task '", name, "' already exists"});
    throw TaskManagementException(FormatMessage(msg::TaskAlreadyExist2, 0, name, std::to_string(task.id)));
  }
  if (result == quon::errInvalidArgument)
    throw TaskManagementException(
        FormatMessage(msg::CannotCreateTaskWithType1, 0, quon::ConvertUtf16ToUtf8Replacing(task.type)));
  if (result == task_result::BlockedByPolicy)
    throw TaskBlockedByPolicyException(TranslationInnards::Tr(msg::CreateTaskBlockedByPolicy, 0));
  if (result == task_result::CannotCreateTask)
    throw ActionInvalidResultException(TranslationInnards::Tr(msg::CannotCreateTask, 0), result);
  ThrowUnknownResult(result);
}

}  // namespace

CreateTask::CreateTask(quon::IServiceLocator* locator) : PlainAction(locator) {}

void CreateTask::SetTask(const quon::types::string16_t& value) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::CreateTask::SetTask(const string16_t&)");
  task_ = value;
}

void CreateTask::SetType(const quon::types::string16_t& value) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::CreateTask::SetType(const string16_t&)");
  type_ = value;
}

void CreateTask::SetFile(const std::string& value) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::CreateTask::SetFile(const string&)");
  file_ = value;
}

// Unlike the other setters, it leaves no trace record.
void CreateTask::SetJson() { json_ = true; }

void CreateTask::ApplySettingsFile(quon::any_struct_t& settings) const {
  quon::IServiceLocator* own = GetServiceLocator();
  settings::SettingsChangeList changes;
  LoadSettingsFile<InvalidSettingsException>(own, file_, json_, changes);
  changes.TypeId = settings.type() ? settings.type()->serid : 0;
  ValidationMessages messages;
  quon::any_struct_t updated;
  if (QUON_FAILED(tools::UpdateSettings(own, settings, changes, updated, messages))) {
    TraceLine(GetTracer(), quon::traceLevelError, {"Cannot update current settings from change list"});
    throw InvalidSettingsException(tr(messages));
  }
  settings = std::move(updated);
}

CommandResult CreateTask::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(),
                 "virtual vesk::CommandResult "
                 "vesk::remote_actions::CreateTask::Exec(quon::IServiceLocator*)");
  quon::any_struct_t settings;
  if (QUON_FAILED(settings::MakeDefaultTaskSettings(GetServiceLocator(), task_, type_, settings)))
    throw TaskManagementException(
        FormatMessage(msg::UnknownTaskType1, 0, quon::ConvertUtf16ToUtf8Replacing(type_)));
  if (!file_.empty()) ApplySettingsFile(settings);
  if (GetTracer() == nullptr) throw InternalQuonException("Tracer must be avalable here", quon::eFail);
  const quon::objptr_t<IVeskTaskManager> manager = GetTaskManager(remote, {kSource, kTaskManagerLine});

  TaskInfo task;
  task.name = task_;
  task.type = type_;
  task.settings = settings;
  const std::string name = Utf8OrEmpty(task_);
  ValidationOutcome outcome;
  OptionalTaskDetail detail;
  const result_t result = manager->Create(task, outcome, detail);
  if (QUON_FAILED(outcome.result)) throw InvalidSettingsException(tr(outcome.messages));
  if (QUON_FAILED(result)) ThrowCreateResult(result, name, task, GetTracer());
  return {FormatMessage(msg::TaskCreated1, 0, std::to_string(task.id)) + "\n", result};
}

}  // namespace vesk::remote_actions
