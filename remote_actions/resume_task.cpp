// The resume-task action and its builder.
#include "remote_actions/resume_task.h"

#include <array>

#include "quon/result/codes.h"
#include "remote_actions/task_results.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/resume_task";

constexpr Msg kTaskScheduledForResuming = 237;
constexpr Msg kCannotResumeTask = 115;
constexpr Msg kCannotResumeNonSuspendedTask = 491;
constexpr Msg kOnlyOnDemandTasksCanBeResumed = 434;
constexpr Msg kCannotResumeNotSupported = 371;
constexpr Msg kCannotResumeBlockedByPolicy = 670;
constexpr Msg kCannotExecuteCommandDueToTasksLimitReached = 315;

constexpr std::array kResults = {
    TaskResultRow{quon::errNotFound, TaskError::TaskNotFound, kTaskNotFoundMessage},
    TaskResultRow{quon::MakeResult(0xa6410008), TaskError::InvalidState, kCannotResumeNonSuspendedTask},
    TaskResultRow{quon::errInvalidArgument, TaskError::Management, kOnlyOnDemandTasksCanBeResumed},
    TaskResultRow{quon::errNotSupported, TaskError::Management, kCannotResumeNotSupported},
    TaskResultRow{quon::MakeResult(0xad280003), TaskError::BlockedByPolicy, kCannotResumeBlockedByPolicy},
    TaskResultRow{quon::MakeResult(0xad280001), TaskError::Management, kCannotExecuteCommandDueToTasksLimitReached},
};

}  // namespace

ResumeTask::ResumeTask(quon::IServiceLocator* locator) : PlainAction(locator) {
    TraceSignature("vesk::remote_actions::ResumeTask::ResumeTask(quon::IServiceLocator*)");
}

void ResumeTask::SetTask(const quon::types::string16_t& task) {
    TraceSignature("void vesk::remote_actions::ResumeTask::SetTask(const string16_t&)");
    task_ = task;
}

CommandResult ResumeTask::Exec(quon::IServiceLocator* remote) {
    TraceSignature("virtual vesk::CommandResult vesk::remote_actions::ResumeTask::Exec(quon::IServiceLocator*)");
    return RunTaskOperation(remote, {kSource, __LINE__}, &IVeskTaskManager::Resume, task_, kResults,
                            kTaskScheduledForResuming, kCannotResumeTask);
}

void MakeResumeTaskAction(quon::objptr_t<IAction>& out, quon::IServiceLocator* locator, const std::string& task) {
    MakeTaskAction<ResumeTask>(out, locator, task);
}

}  // namespace vesk::remote_actions
