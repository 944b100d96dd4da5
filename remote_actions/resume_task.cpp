// The resume-task action and its builder.
#include "remote_actions/resume_task.h"

#include <array>

#include "quon/result/codes.h"
#include "remote_actions/task_results.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/resume_task";
// The source line that a missing task manager reports, fixed by the action's description.
constexpr CallSite kTaskManagerSite{kSource, 43};

constexpr std::array kResults = {
    TaskResultRow{quon::errNotFound, TaskError::TaskNotFound, msg::TaskNotFound1},
    TaskResultRow{task_result::InvalidState, TaskError::InvalidState, msg::CannotResumeNonSuspendedTask},
    TaskResultRow{quon::errInvalidArgument, TaskError::Management, msg::OnlyOnDemandTasksCanBeResumed},
    TaskResultRow{quon::errNotSupported, TaskError::Management, msg::CannotResumeNotSupported},
    TaskResultRow{task_result::BlockedByPolicy, TaskError::BlockedByPolicy, msg::CannotResumeBlockedByPolicy},
    TaskResultRow{task_result::TaskLimitReached, TaskError::Management,
                  msg::CannotExecuteCommandDueToTasksLimitReached},
};

}  // namespace

ResumeTask::ResumeTask(quon::IServiceLocator* locator) : PlainAction(locator) {
  TraceSignature(GetTracer(), "vesk::remote_actions::ResumeTask::ResumeTask(quon::IServiceLocator*)");
}

void ResumeTask::SetTask(const quon::types::string16_t& task) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::ResumeTask::SetTask(const string16_t&)");
  task_ = task;
}

CommandResult ResumeTask::Exec(quon::IServiceLocator* remote) {
  TraceSignature(
      GetTracer(),
      "virtual vesk::CommandResult vesk::remote_actions::ResumeTask::Exec(quon::IServiceLocator*)");
  return RunTaskOperation(remote, kTaskManagerSite, &IVeskTaskManager::Resume, task_, kResults,
                          msg::TaskScheduledForResuming, msg::CannotResumeTask);
}

void MakeResumeTaskAction(quon::objptr_t<IAction>& out, quon::IServiceLocator* locator,
                          const std::string& task) {
  MakeTaskAction<ResumeTask>(out, locator, task);
}

}  // namespace vesk::remote_actions
