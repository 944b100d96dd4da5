// The SetSchedule action: the schedule from the command line or a whole schedule file, sent once the
// task is known to exist; and its builder.
#include "remote_actions/set_schedule.h"

#include "quon/encoding/conversions.h"

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/schedule_words.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

namespace {

// Gives one task a new schedule. Exec first makes sure the task exists, then takes the schedule
// from the file or, without one, from the command's words, turns the missed-start words into
// numbers and sends the list. Failures leave as exceptions chosen by result code, so the setters
// must have supplied the task and a source beforehand.
constexpr const char* kSource = "remote_actions/set_schedule";

// Only the lookup's result matters here; `info` and `detail` are dropped. Both codes tested first
// are reported as a task that does not exist, other failures as an unknown result.
void RequireTask(IVeskTaskManager& manager, const quon::types::string16_t& task) {
  TaskInfo info;
  OptionalTaskDetail detail;
  const result_t found = manager.GetTaskInfo(task, info, detail);
  if (found == quon::errNotFound || found == quon::errNotSupported)
    throw TaskManagementException(FormatMessage(msg::TaskDoesNotExist1, 0, quon::ConvertUtf16ToUtf8(task)));
  if (QUON_FAILED(found)) ThrowUnknownResult(found);
}

// Returns normally only for a code that is none of the three named ones and no failure. The named
// codes come before the general test so that each keeps its own exception; the service's messages
// are used only for an invalid argument.
void MapScheduleResult(quon::ITracer* tracer, result_t code, const ValidationMessages& messages,
                       const quon::types::string16_t& task) {
  if (code == quon::errInvalidArgument) {
    const std::string rendered = RenderMessages(messages);
    TraceLine(tracer, quon::traceLevelDetail, {"Validation error: " + rendered});
    throw InvalidScheduleException(rendered);
  }
  const std::string taskText = quon::ConvertUtf16ToUtf8(task);
  if (code == quon::errNotSupported) {
    TraceLine(tracer, quon::traceLevelDetail, {"Schedule for task " + taskText + " not supported"});
    throw TaskManagementException(TranslationInnards::Tr(msg::ScheduleNotSupported, 0));
  }
  if (code == kSettingsBlockedByPolicy)
    throw TaskBlockedByPolicyException(FormatMessage(msg::SetScheduleSettingsBlockedByPolicy1, 0, taskText));
  if (QUON_FAILED(code)) ThrowUnknownResult(code);
}

}  // namespace

SetSchedule::SetSchedule(quon::IServiceLocator* locator)
    : SettingsChangeAction(
          locator, "SetSchedule",
          "virtual vesk::CommandResult vesk::remote_actions::SetSchedule::Exec(quon::IServiceLocator*)") {}

void SetSchedule::SetTask(const quon::types::string16_t& value) {
  TraceSetter("SetTask(const string16_t&)");
  task_ = value;
}

CommandResult SetSchedule::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  const quon::objptr_t<IVeskTaskManager> manager = GetTaskManager(remote, {kSource, __LINE__});
  RequireTask(*manager, task_);
  settings::SettingsChangeList& schedule = EditChanges();
  if (!GetFile().empty()) {
    // The file replaces whatever the command line held, and only once it was read whole.
    settings::SettingsChangeList fromFile;
    // Loading into a local list means that a read that throws leaves the command's words in place.
    LoadSettingsFile<InvalidScheduleException>(GetServiceLocator(), GetFile(), GetJson(), fromFile);
    schedule = std::move(fromFile);
  } else if (schedule.Empty()) {
    // With neither a file nor words there is nothing to send, so the command ends before the
    // service is asked to change anything.
    throw InvalidScheduleException(TranslationInnards::Tr(msg::CannotParseSettings, 0));
  }
  TraceLine(GetTracer(), quon::traceLevelDetail, {"new schedule:"});
  TraceChanges(GetTracer(), schedule, " = ");
  // Runs after the trace, which thus shows the words as given, and after the source is chosen, so
  // it serves both: RunMissedStartRules=Yes is sent as 1, No as 0.
  ReadMissedStartWords(schedule);
  ValidationMessages messages;
  OptionalTaskDetail detail;
  CommandResult result;
  result.code = manager->SetSchedule(task_, schedule, messages, detail);
  MapScheduleResult(GetTracer(), result.code, messages, task_);
  return result;
}

quon::objptr_t<IAction> MakeSetScheduleAction(quon::IServiceLocator* locator, const std::string& task,
                                              const std::string& file, settings::SettingsChangeList& list,
                                              bool json) {
  return MakeConfiguredAction<SetSchedule>(locator, [&](SetSchedule& action) {
    // The conversion may throw before SetTask is entered, and then the list has not yet been taken
    // over.
    action.SetTask(quon::ConvertUtf8ToUtf16(task));
    action.SetFile(file);
    action.SetScheduleList(list);
    if (json) action.SetJson();
  });
}

}  // namespace vesk::remote_actions
