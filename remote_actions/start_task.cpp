// The start-task action: subscribe to the task's events, start it, then wait for the state the mode
// asks for; also the event helpers that the stop-task action shares.
#include "remote_actions/start_task.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "localization/localization.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/action_files.h"
#include "remote_actions/progress_line.h"
#include "remote_actions/task_results.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/terminal_text.h"

namespace vesk::remote_actions {

namespace {

namespace kind = quon::variant_kind;
namespace EventName = types::EventName;
namespace Field = types::AdditionalName;

constexpr const char* kSource = "remote_actions/start_task";
// The source line that a missing task manager reports, fixed by the action's description.
constexpr CallSite kTaskManagerSite{kSource, 76};
constexpr const char* kHandleEventSignature =
    "virtual result_t vesk::remote_actions::StartTask::HandleEvent(const vesk::Event&)";

constexpr std::array kResults = {
    TaskResultRow{quon::errNotFound, TaskError::TaskNotFound, msg::TaskNotFound1},
    TaskResultRow{task_result::InvalidState, TaskError::InvalidState, msg::CannotStartNonStoppedTask},
    TaskResultRow{quon::errAlreadyDone, TaskError::Management,
                  msg::CannotStartMultipleUpdateTasksAtTheSameTime},
    TaskResultRow{task_result::BlockedByPolicy, TaskError::BlockedByPolicy, msg::CannotStartBlockedByPolicy},
    TaskResultRow{task_result::ProtectionDisabled, TaskError::Management, msg::CannotStartProtectionDisabled},
};

template <class T>
std::optional<std::int64_t> AsInt64(T number) {
  if constexpr (std::is_same_v<T, std::uint64_t>) {
    if (number > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
  }
  return static_cast<std::int64_t>(number);
}

// The number of kind `Kind`, held in place or referred to (the by-reference kind).
template <std::uint32_t Kind>
std::optional<std::int64_t> Held(const quon::Variant& value) {
  if (const auto* direct = value.GetIf<Kind>()) return AsInt64(*direct);
  if (const auto* reference = value.GetIf<kind::Array + Kind>(); reference && *reference)
    return AsInt64(*static_cast<const quon::VariantPayloadOf<Kind>*>(*reference));
  return std::nullopt;
}

// Kind 11 carries a double in its eight bytes; only a whole number can equal a state.
std::optional<std::int64_t> WholeDouble(const quon::Variant& value) {
  const std::uint64_t* bits = value.GetIf<kind::Qword>();
  if (const auto* reference = value.GetIf<kind::Array + kind::Qword>(); reference && *reference)
    bits = static_cast<const std::uint64_t*>(*reference);
  if (!bits) return std::nullopt;
  const double number = std::bit_cast<double>(*bits);
  if (!std::isfinite(number) || std::trunc(number) != number || std::fabs(number) >= 0x1p63)
    return std::nullopt;
  return static_cast<std::int64_t>(number);
}

std::optional<std::int64_t> NumberOf(const quon::Variant& value) {
  std::optional<std::int64_t> number;
  (number = Held<kind::Bool>(value)) || (number = Held<kind::Int8>(value)) ||
      (number = Held<kind::Int16>(value)) || (number = Held<kind::Int32>(value)) ||
      (number = Held<kind::Int64>(value)) || (number = Held<kind::UInt8>(value)) ||
      (number = Held<kind::UInt16>(value)) || (number = Held<kind::UInt32>(value)) ||
      (number = Held<kind::UInt64>(value)) || (number = WholeDouble(value));
  return number;
}

std::string HexResult(result_t result) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(result));
  return text;
}

std::string EventText(const Event& event) {
  std::ostringstream text;
  EventToStream(text, event);
  return text.str();
}

// Event fields are outside text: a terminal gets their control characters escaped.
void PrintEventText(const std::string& text) { std::cout << tools::ForTerminal(text, 1) << '\n'; }

}  // namespace

bool VariantEqualsInteger(const quon::Variant& value, std::int64_t n) {
  const std::optional<std::int64_t> number = NumberOf(value);
  return number && *number == n;
}

EventFilter TaskEventFilter(const quon::types::string16_t& task) {
  EventFilter filter;
  filter.FieldConditions.push_back(
      EventDataEntry{Field::TaskName, quon::Variant::Make<kind::String16>(task)});
  return filter;
}

// An event's text takes longer to make than the event to arrive: it is made only for a record or the
// screen.
void TraceAndPrintEvent(quon::ITracer* tracer, const char* signature, const Event& event, bool print) {
  quon::TraceRecordHolder holder;
  const bool traced = quon::TraceEnabled(&holder, tracer, quon::traceLevelDetail) != nullptr;
  if (!traced && !print) return;
  const std::string text = EventText(event);
  if (traced) {
    quon::TraceRecord record;
    record.Begin(&holder);
    record.AppendText(signature).AppendText("\n").AppendText(text);
    record.Submit();
  }
  if (print) PrintEventText(text);
}

void PrintEvent(const Event& event) { PrintEventText(EventText(event)); }

bool FindTaskState(quon::ITracer* tracer, const Event& event, quon::Variant& state) {
  if (QUON_SUCCEEDED(event.GetAdditionalData(Field::TaskState, state))) return true;
  TraceLine(tracer, quon::traceLevelError, {"Cannot get task state"});
  return false;
}

result_t CallTaskManager(quon::ITracer* tracer, quon::IServiceLocator* remote, const CallSite& site,
                         TaskOperation operation, const quon::types::string16_t& task,
                         const char* tracePrefix) {
  const quon::objptr_t<IVeskTaskManager> manager = GetTaskManager(remote, site);
  OptionalTaskDetail detail;
  const result_t answer = (manager.Get()->*operation)(task, detail);
  TraceLine(tracer, quon::traceLevelDetail, {tracePrefix, HexResult(answer)});
  return answer;
}

StartTask::StartTask(quon::IServiceLocator* locator) : ISubscription(locator) {
  TraceSignature(GetTracer(), "vesk::remote_actions::StartTask::StartTask(quon::IServiceLocator*)");
}

void StartTask::SetTask(const quon::types::string16_t& value) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::StartTask::SetTask(const string16_t&)");
  task_ = value;
}

void StartTask::SetWaitEvents(bool value) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::StartTask::SetWaitEvents(bool)");
  waitEvents_ = value;
}

void StartTask::SetShowProgress(bool value) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::StartTask::SetShowProgress(bool)");
  showProgress_ = value;
}

CommandResult StartTask::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(),
                 "virtual vesk::CommandResult vesk::remote_actions::StartTask::Exec(quon::IServiceLocator*)");
  CommandResult result;
  EventFilter filter = TaskEventFilter(task_);
  if (showProgress_) {
    for (const EventName::Type type : {EventName::ODSProgressChanged, EventName::TaskStateChanged,
                                       EventName::UpdateProgressChanged, EventName::UpdateError})
      filter.AddEventType(type, true);
  } else if (!waitEvents_) {
    filter.AddEventType(EventName::TaskStateChanged, true);
  }
  Subscribe(remote, filter);

  const result_t started = CallTaskManager(GetTracer(), remote, kTaskManagerSite, &IVeskTaskManager::Start,
                                           task_, "start task finished with result ");
  if (started != quon::sOk) ThrowTaskResult(started, kResults, msg::CannotStartTask, task_);

  TraceLine(GetTracer(), quon::traceLevelDetail, {"waiting for task events"});
  if (waitEvents_) {
    std::cout << TranslationInnards::Tr(msg::WaitingEventManager, 0) << std::endl;
    result.code = Wait(remote);
  } else if (showProgress_) {
    std::cout << TranslationInnards::Tr(msg::TaskProgress, 0) << '\n'
              << kProgressBarTemplate << "  0%" << std::flush;
    result.code = Wait(remote);
  } else {
    result.text = TranslationInnards::Tr(msg::TaskStarted, 0) + "\n";
    result.code = Wait(remote);
    if (result.code < 0) throw TaskManagementException(TranslationInnards::Tr(msg::TaskStartFailed, 0));
  }
  return result;
}

result_t StartTask::HandleEvent(const Event& event) {
  TraceAndPrintEvent(GetTracer(), kHandleEventSignature, event, waitEvents_);
  if (!waitEvents_ && showProgress_) {
    if (event.EventType == EventName::UpdateProgressChanged ||
        event.EventType == EventName::ODSProgressChanged)
      PrintProgressFromEvent(event);
    else
      TraceLine(GetTracer(), quon::traceLevelWarning,
                {"Unexpected event: ", std::to_string(static_cast<std::uint32_t>(event.EventType))});
  }
  if (event.EventType == EventName::UpdateError) return 1;
  if (event.EventType != EventName::TaskStateChanged) return quon::sOk;

  quon::Variant state;
  if (!FindTaskState(GetTracer(), event, state)) throw std::runtime_error("Internal server error (3)");
  if (VariantEqualsInteger(state, types::TaskState::Started) && !waitEvents_ && !showProgress_) Stop();
  if (VariantEqualsInteger(state, types::TaskState::Stopped)) {
    if (showProgress_) {
      PrintProgress(100);
      std::cout << std::endl;
    }
    Stop();
  }
  return quon::sOk;
}

void StartTask::PrintProgress(std::uint32_t percent) { PrintProgressLine(std::cout, percent); }

void StartTask::PrintProgressFromEvent(const Event& event) {
  if (const std::optional<std::int64_t> percent = ProgressFromEvent(event))
    PrintProgress(ClampProgress(*percent));
}

}  // namespace vesk::remote_actions
