// The service's tasks as stored rows: what a restart needs to give every task back as it was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/service/store/database.h"

namespace service::store {

struct TaskRecord {
  std::uint64_t id = 0;
  std::string name;  // UTF-8, unique
  std::string type;
  std::int32_t state = 0;  // a vesk::types::TaskState value
  std::uint32_t runTimeMs = 0;
  std::uint32_t elapsedMs = 0;
  std::uint32_t progress = 0;
  // The type id of the task's settings structure and that structure as the platform's serializer
  // wrote it; the store does not read either.
  std::uint32_t settingsTypeId = 0;
  std::vector<std::uint8_t> settings;
  std::vector<std::uint8_t> schedule;
};

class TaskStore {
 public:
  // `database` must outlive the store.
  explicit TaskStore(Database& database);

  // Ordered by id. Every call throws StoreError when the database fails.
  std::vector<TaskRecord> List() const;
  std::optional<TaskRecord> Get(const std::string& name) const;
  // Inserts the task or replaces the row of the same name.
  void Put(const TaskRecord& task);
  // False when there was no task of that name.
  bool Remove(const std::string& name);

 private:
  Database& database_;
};

}  // namespace service::store
