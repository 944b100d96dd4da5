// The client's stand-ins of the service's event store and backup manager.
#pragma once

#include <cstdint>

#include "platform/remoting/marshal.h"
#include "vesk_common/interfaces/backup_manager.h"
#include "vesk_common/interfaces/event_storer.h"

namespace remoting {

// Forwards event queries and backup operations. Events can be listed or counted, either from a
// database file the caller names or from the service's own store; the two sources have separate
// methods, so no special path value selects between them. BackupManagerProxy shares only the
// QueryFilter type with the event side. Filters are passed on as they are, without a check for an
// empty one.
class EventStorerProxy final : public Proxy<vesk::IEventStorer> {
 public:
  using Proxy::Proxy;
  using I = vesk::IEventStorer;
  using Detail = vesk::OptionalEventStorerDetail;

  result_t GetEventsListFromFile(const vesk::QueryFilter& filter, const vesk::NativePath& db,
                                 vesk::EventList& events, Detail& detail) override {
    return Call<&I::GetEventsListFromFile>(filter, db, events, detail);
  }
  result_t GetOwnEventsList(const vesk::QueryFilter& filter, vesk::EventList& events,
                            Detail& detail) override {
    return Call<&I::GetOwnEventsList>(filter, events, detail);
  }
  // Gives the number through count without an EventList, so a caller that needs only the total has
  // no list to supply. count is 32 bits wide, so 4294967295 is the largest total it can report.
  result_t GetEventsCountFromFile(const vesk::QueryFilter& filter, const vesk::NativePath& db,
                                  std::uint32_t& count, Detail& detail) override {
    return Call<&I::GetEventsCountFromFile>(filter, db, count, detail);
  }
  result_t GetOwnEventsCount(const vesk::QueryFilter& filter, std::uint32_t& count, Detail& detail) override {
    return Call<&I::GetOwnEventsCount>(filter, count, detail);
  }
};

class BackupManagerProxy final : public Proxy<vesk::IVeskBackupManager> {
 public:
  using Proxy::Proxy;
  using I = vesk::IVeskBackupManager;

  result_t Query(const vesk::QueryFilter& filter, vesk::BackupItemList& items) override {
    return Call<&I::Query>(filter, items);
  }
  // Takes a filter and not an id, so one call may cover several items. There is no output for how
  // many were removed; only the result code comes back.
  result_t Remove(const vesk::QueryFilter& filter) override { return Call<&I::Remove>(filter); }
  // This objectId is a 64-bit call argument, not the 32-bit handle id of ProxyBase: 4294967296 is
  // valid here but would not fit there.
  result_t Restore(std::uint64_t objectId, const quon::types::string16_t& target) override {
    return Call<&I::Restore>(objectId, target);
  }
};

}  // namespace remoting
