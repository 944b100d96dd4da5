// The product event record and the subscription filter exchanged with the product service, with their
// member lists for the transport.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <tuple>
#include <utility>

#include "quon/base/result.h"
#include "quon/containers/optional.h"
#include "quon/containers/vector.h"
#include "quon/serialization/variant.h"
#include "quon/strings/string.h"
#include "vesk_common/types/additional_names.h"
#include "vesk_common/types/enum_value_names.h"
#include "vesk_common/types/event_names.h"

namespace vesk {

// One named value of an event; a filter's field condition has the same layout.
struct EventDataEntry {
  types::AdditionalName::Type Name = types::AdditionalName::FileName;
  quon::Variant Value;
};

using EventDataList = quon::types::vector_t<EventDataEntry>;

struct EventUser {
  std::uint32_t UserId = 0;
  quon::types::string16_t UserName;
};

// One product event. Copies copy every field and each value by its kind.
struct Event {
  std::int64_t EventId = 0;
  types::EventName::Type EventType = types::EventName::IntegrityCheckFailed;
  types::DangerLevel::Type DangerLevel = types::DangerLevel::Critical;
  types::Initiator::Type Initiator = types::Initiator::OrvakConsole;
  quon::optional<EventUser> User;
  // Seconds since 1970-01-01 00:00 UTC.
  std::int64_t Date = 0;
  // In the order the producer added them; lookups take the first entry of a name.
  EventDataList AdditionalData;

  // Leaves `value` untouched when the event has no such field.
  result_t GetAdditionalData(types::AdditionalName::Type name, quon::Variant& value) const {
    for (const EventDataEntry& entry : AdditionalData) {
      if (entry.Name != name) continue;
      value = entry.Value;
      return quon::sOk;
    }
    return quon::eFail;
  }
};

using EventTypeList = quon::types::vector_t<types::EventName::Type>;

// The types that a new filter excludes. A named array rather than a braced list: GCC 12 takes the
// list's backing array in a member initializer for a dangling one.
inline constexpr types::EventName::Type kDefaultExcludedEventTypes[] = {
    types::EventName::UpdateProgressChanged,   types::EventName::ODSProgressChanged,
    types::EventName::ObjectProcessingStarted, types::EventName::VarnelUpdateDone,
    types::EventName::FileUpdateFinished,      types::EventName::UpdateMessage};

// Which events a subscriber receives: excluded types never, included types only (when any are listed),
// and only events carrying every conditioned field with an equal value.
struct EventFilter {
  EventTypeList IncludedEventTypes;
  EventTypeList ExcludedEventTypes =
      EventTypeList(kDefaultExcludedEventTypes, std::size(kDefaultExcludedEventTypes));
  EventDataList FieldConditions;

  EventFilter() = default;
  EventFilter(const EventFilter&) = default;
  EventFilter& operator=(const EventFilter&) = default;
  // Each list travels with its own allocator handle; the target's previous lists are destroyed.
  EventFilter(EventFilter&& other) noexcept
      : IncludedEventTypes(std::move(other.IncludedEventTypes)),
        ExcludedEventTypes(std::move(other.ExcludedEventTypes)),
        FieldConditions(std::move(other.FieldConditions)) {}
  EventFilter& operator=(EventFilter&& other) noexcept {
    if (this == &other) return *this;
    EventTypeList(std::move(other.IncludedEventTypes)).swap(IncludedEventTypes);
    EventTypeList(std::move(other.ExcludedEventTypes)).swap(ExcludedEventTypes);
    EventDataList(std::move(other.FieldConditions)).swap(FieldConditions);
    return *this;
  }

  // Takes `type` off the excluded list and, when `include`, appends it to the included list (duplicates
  // kept).
  void AddEventType(types::EventName::Type type, bool include) {
    ExcludedEventTypes.erase(std::remove(ExcludedEventTypes.begin(), ExcludedEventTypes.end(), type),
                             ExcludedEventTypes.end());
    if (include) IncludedEventTypes.push_back(type);
  }
};

// Member lists, in declaration order, for the transport's field-by-field encoding.
inline auto WireFields(EventDataEntry& r) { return std::tie(r.Name, r.Value); }
inline auto WireFields(EventUser& r) { return std::tie(r.UserId, r.UserName); }
inline auto WireFields(Event& r) {
  return std::tie(r.EventId, r.EventType, r.DangerLevel, r.Initiator, r.User, r.Date, r.AdditionalData);
}
inline auto WireFields(EventFilter& r) {
  return std::tie(r.IncludedEventTypes, r.ExcludedEventTypes, r.FieldConditions);
}

}  // namespace vesk
