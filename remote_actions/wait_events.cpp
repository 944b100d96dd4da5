// The wait-events action: subscribes to every event, matches each against the user's query here and
// prints those that pass, until interrupted.
#include "remote_actions/wait_events.h"

#include <array>
#include <iostream>
#include <string>
#include <string_view>
#include <utility>

#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/action_files.h"
#include "vesk_common/tools/event_filter_conditions.h"
#include "vesk_common/tools/event_text.h"
#include "vesk_common/tools/event_text_values.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::remote_actions {

namespace {

// Subscribes with an empty filter, so the user's conditions are applied here and not by the
// service. Exec subscribes and then stays in Wait, while HandleEvent passes each event to Matches
// and prints it to standard output if it fits. Conditions on header fields are compared with the
// texts from HeadValues, the others with the event's additional data. SetFilter and HandleEvent
// share `filter_`, so it has to be set before Exec.
struct HeadValue {
  std::string_view name;
  std::string text;
};

// The event fields a condition names directly, in the text form they are matched in.
std::array<HeadValue, 4> HeadValues(const Event& event) {
  // Event type and danger level are matched as decimal numbers, so a condition has to give the
  // number and not the name. The date is in local time.
  return {HeadValue{"EventType", std::to_string(static_cast<std::uint32_t>(event.EventType))},
          HeadValue{"EventId", std::to_string(event.EventId)},
          HeadValue{"Date", tools::FormatLocalSeconds(event.Date, "%Y-%m-%d %H:%M:%S")},
          HeadValue{"DangerLevel", std::to_string(static_cast<std::uint32_t>(event.DangerLevel))}};
}

// One matching entry is enough when several share the name. Without an entry of that name the
// result is false, whatever the condition's operator.
bool MatchesAdditionalFields(const QueryCondition& condition, const std::string& name, const Event& event) {
  bool found = false;
  for (const EventDataEntry& entry : event.AdditionalData) {
    if (types::ToString(entry.Name) != name) continue;
    found = tools::MatchFilterCondition(condition, tools::VariantToString(entry.Value)) || found;
  }
  return found;
}

}  // namespace

WaitEvents::WaitEvents(quon::IServiceLocator* locator) : ISubscription(locator) {}

WaitEvents::~WaitEvents() {
  TraceSignature(GetTracer(), "virtual vesk::remote_actions::WaitEvents::~WaitEvents()");
}

void WaitEvents::SetFilter(QueryFilter filter) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::WaitEvents::SetFilter(vesk::QueryFilter)");
  filter_ = std::move(filter);
}

CommandResult WaitEvents::Exec(quon::IServiceLocator* remote) {
  TraceSignature(
      GetTracer(),
      "virtual vesk::CommandResult vesk::remote_actions::WaitEvents::Exec(quon::IServiceLocator*)");
  CommandResult result;
  {
    const EventFilter filter;
    Subscribe(remote, filter);
  }
  // Events are printed as they arrive, so the result's text stays empty and only the code from
  // Wait is returned.
  result.code = Wait(remote);
  return result;
}

// All conditions must hold; with none, every event passes. If one of two conditions fails, the
// loop still runs through the second, so the trace shows every check.
bool WaitEvents::Matches(quon::ITracer* tracer, const QueryFilter& filter, const Event& event) {
  const std::array<HeadValue, 4> head = HeadValues(event);
  bool verdict = true;
  for (const QueryCondition& condition : filter.conditions) {
    const std::string name = quon::ConvertUtf16ToUtf8(condition.fieldName);
    TraceLine(tracer, quon::traceLevelDetail, {"check ", name});
    const HeadValue* headField = nullptr;
    for (const HeadValue& value : head)
      if (value.name == name) headField = &value;
    if (headField) {
      TraceLine(tracer, quon::traceLevelDetail, {"Match event header"});
      // The match stands left of `&&` so that it runs even after an earlier condition has failed.
      verdict = tools::MatchFilterCondition(condition, headField->text) && verdict;
      continue;
    }
    TraceLine(tracer, quon::traceLevelDetail, {"Match additional event fields"});
    // An event without additional data fails a condition on any name outside the header.
    verdict = !event.AdditionalData.empty() && MatchesAdditionalFields(condition, name, event) && verdict;
  }
  return verdict;
}

result_t WaitEvents::HandleEvent(const Event& event) {
  TraceSignature(GetTracer(),
                 "virtual result_t vesk::remote_actions::WaitEvents::HandleEvent(const vesk::Event&)");
  if (Matches(GetTracer(), filter_, event)) {
    EventToStream(std::cout, event);
    std::cout << '\n';
  }
  // An event that was filtered out is also reported as handled.
  return quon::sOk;
}

}  // namespace vesk::remote_actions
