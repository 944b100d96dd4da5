// The shared course of the scan actions.
#include "remote_actions/scan_task_steps.h"

#include <stdexcept>

#include "localization/localization.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/printers.h"
#include "remote_actions/start_task.h"
#include "vesk_common/interfaces/task_manager.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

void CheckScanCreated(quon::ITracer* tracer, result_t created) {
  if (QUON_SUCCEEDED(created)) return;
  if (created == quon::errAlreadyDone) {
    TraceLine(tracer, quon::traceLevelDetail, {"Task already exists"});
    throw TaskManagementException(TranslationInnards::Tr(msg::CannotCreateTask, 0));
  }
  TraceLine(tracer, quon::traceLevelDetail, {"Cannot create task"});
  if (created == task_result::TaskLimitReached)
    throw TaskManagementException(TranslationInnards::Tr(msg::CannotExecuteCommandDueToTasksLimitReached, 0));
  throw TaskManagementException(TranslationInnards::Tr(msg::CannotCreateTask, 0));
}

void RunScanTask(ISubscription& receiver, IVeskScanTask& task, const EventFilter& filter,
                 quon::IServiceLocator* remote, const CallSite& site) {
  quon::objptr_t<IRemoteEventsSubscription> subscription;
  const result_t found = task.GetEventsSubscription(subscription.Ref());
  if (QUON_FAILED(found) || !subscription)
    throw quon::AppendExceptionText(
        quon::CheckResultFailedException(site.source, site.line, QUON_FAILED(found) ? found : quon::eFail),
        "Cannot get task events subscription");
  receiver.Subscribe(subscription.Get(), filter);

  const result_t started = task.Start();
  // A task that never starts sends nothing: the subscription and the signal handling go at once.
  if (QUON_FAILED(started)) receiver.Unsubscribe();
  if (started == task_result::ProtectionDisabled)
    throw TaskManagementException(TranslationInnards::Tr(msg::CannotStartProtectionDisabled, 0));
  if (QUON_FAILED(started))
    throw ActionInvalidResultException(TranslationInnards::Tr(msg::CannotStartTask, 0), started);

  const result_t waited = receiver.Wait(remote);
  if (QUON_FAILED(waited)) throw quon::CheckResultFailedException(site.source, site.line, waited);
}

bool IsStoppedEvent(quon::ITracer* tracer, const Event& event) {
  if (event.EventType != types::EventName::TaskStateChanged) return false;
  quon::Variant state;
  if (!FindTaskState(tracer, event, state)) throw std::runtime_error("Internal server error");
  return VariantEqualsInteger(state, types::TaskState::Stopped);
}

bool PrintHeldStatistics(const quon::any_struct_t& statistics, std::ostream& out, result_t& code) {
  if (!statistics.type() || !statistics.object() || statistics.type()->serid != kScanTaskStatisticsTypeId)
    return false;
  const ScanTaskStatistics copy = *quon::AnyPtrCast<ScanTaskStatistics>(statistics);
  PrintScanStatistics(out, copy);
  code = copy.totalDetectedObjects > 0 ? kScanDetectedCode : quon::sOk;
  return true;
}

}  // namespace vesk::remote_actions
