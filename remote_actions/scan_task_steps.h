// The course that the file and container scans share: the create results, the task's event
// subscription, the start, the wait for the Stopped state and the statistics result.
#pragma once

#include <cstddef>
#include <ostream>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/base/result.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "quon/serialization/any_struct.h"
#include "remote_actions/action.h"
#include "remote_actions/isubscription.h"
#include "remote_actions/task_results.h"
#include "vesk_common/interfaces/scan_task.h"
#include "vesk_common/product/result_codes.h"

namespace vesk::remote_actions {

// The command's code for a scan that detected something.
inline constexpr result_t kScanDetectedCode = product_result::ScanDetected;

// Gets interface I from `remote`; a missing one is a CheckResultFailedException with `text` at `site`.
template <class I, std::size_t N>
quon::objptr_t<I> GetScanFactory(quon::IServiceLocator* remote, const CallSite& site, const char (&text)[N]) {
  quon::objptr_t<I> factory;
  const result_t found = quon::GetInterface(remote, factory.Ref());
  if (QUON_FAILED(found))
    throw quon::AppendExceptionText(quon::CheckResultFailedException(site.source, site.line, found), text);
  return factory;
}

// Lets go of the scan task on every way out of Exec. Held past Exec, the task's reference would keep
// the connection alive while the connection still holds the action as the task's event receiver.
class TaskReleaser {
 public:
  explicit TaskReleaser(quon::objptr_t<IVeskScanTask>& task) : task_(task) {}
  TaskReleaser(const TaskReleaser&) = delete;
  TaskReleaser& operator=(const TaskReleaser&) = delete;
  ~TaskReleaser() { task_.Reset(); }

 private:
  quon::objptr_t<IVeskScanTask>& task_;
};

// Turns a negative create result into its TaskManagementException (traced first); others pass.
void CheckScanCreated(quon::ITracer* tracer, result_t created);

// Subscribes `receiver` to the task's events with `filter`, starts the task and waits until the wait
// ends; the subscription is let go before returning.
void RunScanTask(ISubscription& receiver, IVeskScanTask& task, const EventFilter& filter,
                 quon::IServiceLocator* remote, const CallSite& site);

// True when the event reports the Stopped state; std::runtime_error "Internal server error" for a
// state change without a state.
bool IsStoppedEvent(quon::ITracer* tracer, const Event& event);

// Prints the statistics held by `statistics` to `out` and gives the command's code for them; false when
// it holds no ScanTaskStatistics.
bool PrintHeldStatistics(const quon::any_struct_t& statistics, std::ostream& out, result_t& code);

}  // namespace vesk::remote_actions
