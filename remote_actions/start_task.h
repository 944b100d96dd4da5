// The start-task action: starts one task and waits for its events, printing them with -W or drawing a
// progress bar with --progress.
#pragma once

#include <cstdint>

#include "quon/serialization/variant.h"
#include "quon/strings/string.h"
#include "remote_actions/action.h"
#include "remote_actions/isubscription.h"
#include "remote_actions/task_results.h"
#include "vesk_common/interfaces/event_records.h"

namespace vesk::remote_actions {

class StartTask : public IAction, public ISubscription {
 public:
  using Interfaces = quon::InterfaceList<IAction, IRemoteEventsReceiver>;

  explicit StartTask(quon::IServiceLocator* locator);
  virtual ~StartTask() = default;

  // One object behind both interfaces: these settle which base a call through the class means.
  std::uint32_t AddRef() override = 0;
  std::uint32_t Release() override = 0;
  result_t QueryInterface(quon::iid_t iid, void** object) override = 0;

  void SetTask(const quon::types::string16_t& value);
  void SetWaitEvents(bool value);
  void SetShowProgress(bool value);

  const quon::types::string16_t& GetTask() const { return task_; }
  bool GetWaitEvents() const { return waitEvents_; }
  bool GetShowProgress() const { return showProgress_; }

  // Subscribes, starts the task and waits: plain mode until the task is Started (or Stopped), -W and
  // --progress until it is Stopped or an interrupt arrives.
  CommandResult Exec(quon::IServiceLocator* remote) override;
  // 1 for an UpdateError event, else 0; std::runtime_error for a state change without a state.
  result_t HandleEvent(const Event& event) override;

  // Redraws the progress line on standard output.
  static void PrintProgress(std::uint32_t percent);
  // From the event's first UpdateProgress or ODSProgress field; nothing without one.
  static void PrintProgressFromEvent(const Event& event);

 private:
  quon::types::string16_t task_;
  bool showProgress_ = false;
  bool waitEvents_ = false;
};

// True when `value` holds a boolean, integral or double number, or refers to one, equal to `n`; text,
// dates, raw bytes and the other kinds never equal a number.
bool VariantEqualsInteger(const quon::Variant& value, std::int64_t n);

// The filter of the task actions: the default exclusions and the task's TaskName condition.
EventFilter TaskEventFilter(const quon::types::string16_t& task);

// Renders `event` as text and traces it under `signature`; when `print`, writes the text and an empty
// line to standard output and flushes.
void TraceAndPrintEvent(quon::ITracer* tracer, const char* signature, const Event& event, bool print);

// Writes the event's text and an empty line to standard output, escaped on a terminal, and flushes.
void PrintEvent(const Event& event);

// Gets the task manager from `remote` (CheckResultFailedException "Cannot get interface
// IVeskTaskManager" at `site` when missing), calls `operation` once with an empty detail record that is
// dropped unread, and traces the result behind `tracePrefix` in hexadecimal.
result_t CallTaskManager(quon::ITracer* tracer, quon::IServiceLocator* remote, const CallSite& site,
                         TaskOperation operation, const quon::types::string16_t& task,
                         const char* tracePrefix);

// The value of the event's first TaskState field, or false (after an error trace) when it has none.
bool FindTaskState(quon::ITracer* tracer, const Event& event, quon::Variant& state);

}  // namespace vesk::remote_actions
