// The suspend-task action and its builder.
#include "remote_actions/suspend_task.h"

#include <array>

#include "quon/result/codes.h"
#include "remote_actions/task_results.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/suspend_task";
// The source line that a missing task manager reports, fixed by the action's description.
constexpr CallSite kTaskManagerSite{kSource, 43};

constexpr std::array kResults = {
    TaskResultRow{quon::errNotFound, TaskError::TaskNotFound, msg::TaskNotFound1},
    TaskResultRow{task_result::InvalidState, TaskError::InvalidState, msg::CannotSuspendNonRunningTask},
    TaskResultRow{quon::errInvalidArgument, TaskError::Management, msg::OnlyOnDemandTasksCanBeSuspended},
    TaskResultRow{quon::errNotSupported, TaskError::Management, msg::CannotSuspendNotSupported},
    TaskResultRow{task_result::BlockedByPolicy, TaskError::BlockedByPolicy,
                  msg::CannotSuspendBlockedByPolicy},
};

}  // namespace

SuspendTask::SuspendTask(quon::IServiceLocator* locator) : PlainAction(locator) {
  TraceSignature(GetTracer(), "vesk::remote_actions::SuspendTask::SuspendTask(quon::IServiceLocator*)");
}

void SuspendTask::SetTask(const quon::types::string16_t& task) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::SuspendTask::SetTask(const string16_t&)");
  task_ = task;
}

CommandResult SuspendTask::Exec(quon::IServiceLocator* remote) {
  TraceSignature(
      GetTracer(),
      "virtual vesk::CommandResult vesk::remote_actions::SuspendTask::Exec(quon::IServiceLocator*)");
  return RunTaskOperation(remote, kTaskManagerSite, &IVeskTaskManager::Suspend, task_, kResults,
                          msg::TaskScheduledForSuspending, msg::CannotSuspendTask);
}

void MakeSuspendTaskAction(quon::objptr_t<IAction>& out, quon::IServiceLocator* locator,
                           const std::string& task) {
  MakeTaskAction<SuspendTask>(out, locator, task);
}

}  // namespace vesk::remote_actions
