// The stored events of the service: every published event, queried page by page with the product's
// query filter.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/service/store/database.h"
#include "vesk_common/interfaces/event_records.h"
#include "vesk_common/query/query_filter.h"

namespace service::store {

class Statement;
struct FieldSet;

class EventStore {
 public:
  // `database` must outlive the store; a read-only database serves Count and List.
  explicit EventStore(Database& database);
  ~EventStore();

  // Stores the events under their ids (replacing events of the same ids) in one transaction, with
  // what `alongside` writes. Values of kinds without a stored form (objects, structures, arrays) are
  // stored empty.
  void AddAll(std::span<const vesk::Event> events, const std::function<void()>& alongside = {});
  void Add(const vesk::Event& event);
  // The number of events that pass the filter's conditions.
  std::uint32_t Count(const vesk::QueryFilter& filter) const;
  // The filter's page: its count of events (-1: all) from its offset on, in its order ("<Field>
  // Asc|Desc", by id when empty). Throws FilterError for a filter the store cannot carry out and
  // StoreError when the database fails.
  std::vector<vesk::Event> List(const vesk::QueryFilter& filter) const;
  // 0 when there is none.
  std::int64_t LargestId() const;
  // The database's upkeep after storing (Database::CatchUp).
  void CatchUp() { database_.CatchUp(); }

 private:
  const FieldSet& Fields() const;

  // Prepared on the first Add and kept: the service stores every event it publishes.
  struct Writing;

  Database& database_;
  std::unique_ptr<Writing> writing_;
};

// Changes the events of a file of the field-rows schema to this one, inside the caller's transaction.
void PackFieldRows(Database& database);

}  // namespace service::store
