// The product service's event store, from which the events enumerator pages through stored events,
// either the service's own or those of an event database file.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "quon/base/interfaces.h"
#include "quon/containers/optional.h"
#include "quon/containers/vector.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/event_records.h"
#include "vesk_common/interfaces/task_records.h"
#include "vesk_common/query/query_filter.h"
#include "vesk_common/types/native_path.h"

namespace vesk {

using EventList = quon::types::vector_t<Event>;

// The service may describe a failure here; callers pass it empty.
using OptionalEventStorerDetail = quon::optional<TaskDetail>;

// Each call answers a negative code on failure. Counts match the filter's conditions only; pages hold
// at most the filter's count of events from its offset on, in the order they are to be shown.
class IEventStorer : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0xe343f256;

  virtual result_t GetEventsListFromFile(const QueryFilter& filter, const NativePath& db, EventList& events,
                                         OptionalEventStorerDetail& detail) = 0;  // 3
  virtual result_t GetOwnEventsList(const QueryFilter& filter, EventList& events,
                                    OptionalEventStorerDetail& detail) = 0;  // 4
  virtual result_t GetEventsCountFromFile(const QueryFilter& filter, const NativePath& db,
                                          std::uint32_t& count,
                                          OptionalEventStorerDetail& detail) = 0;  // 5
  virtual result_t GetOwnEventsCount(const QueryFilter& filter, std::uint32_t& count,
                                     OptionalEventStorerDetail& detail) = 0;  // 6

 protected:
  ~IEventStorer() = default;
};

// Member lists, in declaration order, for the transport's field-by-field encoding.
inline auto WireFields(QueryCondition& r) {
  return std::tie(r.fieldName, r.operation, r.value, r.extraValue, r.extraText);
}
inline auto WireFields(QueryFilter& r) {
  return std::tie(r.conditions, r.count, r.offset, r.limit, r.extraText);
}

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IEventStorer> {
  static constexpr const char* name = "EventStorer";
  using I = vesk::IEventStorer;
  using Slots = SlotList<Slot<3, &I::GetEventsListFromFile, "GetEventsListFromFile", SlotAccess::Query>,
                         Slot<4, &I::GetOwnEventsList, "GetOwnEventsList", SlotAccess::Query>,
                         Slot<5, &I::GetEventsCountFromFile, "GetEventsCountFromFile", SlotAccess::Query>,
                         Slot<6, &I::GetOwnEventsCount, "GetOwnEventsCount", SlotAccess::Query>>;
};
