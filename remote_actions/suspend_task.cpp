// The suspend-task action and its builder.
#include "remote_actions/suspend_task.h"

#include <array>

#include "quon/result/codes.h"
#include "remote_actions/task_results.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/suspend_task";

constexpr Msg kTaskScheduledForSuspending = 574;
constexpr Msg kCannotSuspendTask = 541;
constexpr Msg kCannotSuspendNonRunningTask = 398;
constexpr Msg kOnlyOnDemandTasksCanBeSuspended = 388;
constexpr Msg kCannotSuspendNotSupported = 325;
constexpr Msg kCannotSuspendBlockedByPolicy = 299;

constexpr std::array kResults = {
    TaskResultRow{quon::errNotFound, TaskError::TaskNotFound, kTaskNotFoundMessage},
    TaskResultRow{quon::MakeResult(0xa6410008), TaskError::InvalidState, kCannotSuspendNonRunningTask},
    TaskResultRow{quon::errInvalidArgument, TaskError::Management, kOnlyOnDemandTasksCanBeSuspended},
    TaskResultRow{quon::errNotSupported, TaskError::Management, kCannotSuspendNotSupported},
    TaskResultRow{quon::MakeResult(0xad280003), TaskError::BlockedByPolicy, kCannotSuspendBlockedByPolicy},
};

}  // namespace

SuspendTask::SuspendTask(quon::IServiceLocator* locator) : PlainAction(locator) {
    TraceSignature("vesk::remote_actions::SuspendTask::SuspendTask(quon::IServiceLocator*)");
}

void SuspendTask::SetTask(const quon::types::string16_t& task) {
    TraceSignature("void vesk::remote_actions::SuspendTask::SetTask(const string16_t&)");
    task_ = task;
}

CommandResult SuspendTask::Exec(quon::IServiceLocator* remote) {
    TraceSignature("virtual vesk::CommandResult vesk::remote_actions::SuspendTask::Exec(quon::IServiceLocator*)");
    return RunTaskOperation(remote, {kSource, __LINE__}, &IVeskTaskManager::Suspend, task_, kResults,
                            kTaskScheduledForSuspending, kCannotSuspendTask);
}

void MakeSuspendTaskAction(quon::objptr_t<IAction>& out, quon::IServiceLocator* locator, const std::string& task) {
    MakeTaskAction<SuspendTask>(out, locator, task);
}

}  // namespace vesk::remote_actions
