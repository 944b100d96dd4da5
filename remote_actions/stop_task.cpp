// The stop-task action: subscribe to the task's events, stop it, then wait for the Stopped state.
#include "remote_actions/stop_task.h"

#include <array>
#include <stdexcept>
#include <string>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/start_task.h"
#include "remote_actions/task_results.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/stop_task";
// The source line that a missing task manager reports, fixed by the action's description.
constexpr CallSite kTaskManagerSite{kSource, 57};

constexpr std::array kResults = {
    TaskResultRow{quon::errNotFound, TaskError::TaskNotFound, msg::TaskNotFound1},
    TaskResultRow{task_result::InvalidState, TaskError::InvalidState, msg::CannotStopNonStartedTask},
    TaskResultRow{task_result::BlockedByPolicy, TaskError::BlockedByPolicy, msg::CannotStopBlockedByPolicy},
    TaskResultRow{quon::eFail, TaskError::Management, msg::CannotStopTask},
};

[[noreturn]] void ThrowStopResult(result_t result, const quon::types::string16_t& task) {
  for (const TaskResultRow& row : kResults)
    if (row.result == result) ThrowTaskResult(result, kResults, msg::UnknownError1, task);
  throw ActionInvalidResultException(FormatMessage(msg::UnknownError1, 0, result), result);
}

}  // namespace

StopTask::StopTask(quon::IServiceLocator* locator) : ISubscription(locator) {
  TraceSignature(GetTracer(), "vesk::remote_actions::StopTask::StopTask(quon::IServiceLocator*)");
}

void StopTask::SetTask(const quon::types::string16_t& value) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::StopTask::SetTask(const string16_t&)");
  task_ = value;
}

void StopTask::SetWaitEvents(bool value) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::StopTask::SetWaitEvents(bool)");
  waitEvents_ = value;
}

CommandResult StopTask::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(),
                 "virtual vesk::CommandResult vesk::remote_actions::StopTask::Exec(quon::IServiceLocator*)");
  CommandResult result;
  EventFilter filter = TaskEventFilter(task_);
  if (!waitEvents_) filter.AddEventType(types::EventName::TaskStateChanged, true);
  Subscribe(remote, filter);

  const result_t stopped = CallTaskManager(GetTracer(), remote, kTaskManagerSite, &IVeskTaskManager::Stop,
                                           task_, "stop task finished with result ");

  // Enabled but not started: the service disabled it again, which counts as done.
  if (stopped == task_result::StoppedWithoutStart) {
    result.text = TranslationInnards::Tr(msg::CannotStopFailedTask, 0) + "\n";
    return result;
  }
  if (stopped != quon::sOk) ThrowStopResult(stopped, task_);

  TraceLine(GetTracer(), quon::traceLevelDetail, {"waiting for TaskStateChanged:Stopped event"});
  result.code = Wait(remote);
  if (!waitEvents_) result.text = TranslationInnards::Tr(msg::TaskStopped, 0) + "\n";
  return result;
}

result_t StopTask::HandleEvent(const Event& event) {
  TraceAndPrintEvent(GetTracer(),
                     "virtual result_t vesk::remote_actions::StopTask::HandleEvent(const vesk::Event&)",
                     event, waitEvents_);
  if (event.EventType != types::EventName::TaskStateChanged) return quon::sOk;
  quon::Variant state;
  if (!FindTaskState(GetTracer(), event, state)) throw std::runtime_error("Internal server error (1)");
  if (VariantEqualsInteger(state, types::TaskState::Stopped)) Stop();
  return quon::sOk;
}

}  // namespace vesk::remote_actions
