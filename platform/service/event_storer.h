// The service's event store interface: its own stored events, or those of an event database file
// that a client names, read with that client's rights.
#pragma once

#include <optional>
#include <string>

#include "platform/service/caller_access.h"
#include "platform/service/store/event_store.h"
#include "quon/object/object.h"
#include "vesk_common/interfaces/event_storer.h"

namespace service {

// Filters the store cannot carry out answer errInvalidArgument; a file the caller may not read answers
// errAccessDenied; a missing, foreign or damaged file and a failing database answer 0x8000004b.
class EventStorer final : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IEventStorer> {
 public:
  explicit EventStorer(store::EventStore& own) : own_(own) {}

  result_t GetEventsListFromFile(const vesk::QueryFilter& filter, const vesk::NativePath& db,
                                 vesk::EventList& events, vesk::OptionalEventStorerDetail& detail) override;
  result_t GetOwnEventsList(const vesk::QueryFilter& filter, vesk::EventList& events,
                            vesk::OptionalEventStorerDetail& detail) override;
  result_t GetEventsCountFromFile(const vesk::QueryFilter& filter, const vesk::NativePath& db,
                                  std::uint32_t& count, vesk::OptionalEventStorerDetail& detail) override;
  result_t GetOwnEventsCount(const vesk::QueryFilter& filter, std::uint32_t& count,
                             vesk::OptionalEventStorerDetail& detail) override;

 private:
  store::EventStore& own_;
};

}  // namespace service
