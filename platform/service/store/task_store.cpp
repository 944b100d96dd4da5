// The tasks table.
#include "platform/service/store/task_store.h"

#include "platform/service/store/statement.h"

namespace service::store {
namespace {

// Keeps tasks as rows keyed by name, each call taking the database's lock and preparing its own
// statement. This one column list serves the reads and the insert, so its order is a contract:
// ReadTask takes the columns by index from 0, and Put binds the same sequence from ?1. A column
// added or moved here has to change in both places, and in the update part of Put's statement.
constexpr const char* kColumns =
    "name, id, type, state, run_time_ms, elapsed_ms, progress, settings_type_id, settings, schedule";

TaskRecord ReadTask(const Statement& row) {
  TaskRecord task;
  task.name = row.Text(0);
  // Undoes the cast in Put: an id of 2^64 - 1 is stored as -1 and comes back unchanged.
  task.id = static_cast<std::uint64_t>(row.Integer(1));
  task.type = row.Text(2);
  task.state = static_cast<std::int32_t>(row.Integer(3));
  task.runTimeMs = static_cast<std::uint32_t>(row.Integer(4));
  task.elapsedMs = static_cast<std::uint32_t>(row.Integer(5));
  task.progress = static_cast<std::uint32_t>(row.Integer(6));
  task.settingsTypeId = static_cast<std::uint32_t>(row.Integer(7));
  task.settings = row.Blob(8);
  task.schedule = row.Blob(9);
  return task;
}

}  // namespace

TaskStore::TaskStore(Database& database) : database_(database) {}

std::vector<TaskRecord> TaskStore::List() const {
  // Declared before the statement, so the statement is finalized while the lock is still held.
  const auto lock = database_.Lock();
  Statement select(database_, std::string("SELECT ") + kColumns + " FROM tasks ORDER BY rowid");
  std::vector<TaskRecord> tasks;
  while (select.Step()) tasks.push_back(ReadTask(select));
  return tasks;
}

std::optional<TaskRecord> TaskStore::Get(const std::string& name) const {
  const auto lock = database_.Lock();
  Statement select(database_, std::string("SELECT ") + kColumns + " FROM tasks WHERE name = ?1");
  select.Bind(1, name);
  // Names are unique, so one step finds the only possible row.
  if (!select.Step()) return std::nullopt;
  return ReadTask(select);
}

// An update in place keeps the row, and so the task's place in the list.
void TaskStore::Put(const TaskRecord& task) {
  const auto lock = database_.Lock();
  // Both branches share the parameters: ?1 to ?10 fill a new row, and on a name conflict ?2 to ?10
  // overwrite everything but the name.
  Statement upsert(database_,
                   std::string("INSERT INTO tasks (") + kColumns +
                       ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10) ON CONFLICT (name) DO UPDATE "
                       "SET id = ?2, type = ?3, state = ?4, run_time_ms = ?5, elapsed_ms = ?6, "
                       "progress = ?7, settings_type_id = ?8, settings = ?9, schedule = ?10");
  // The braces accept only lossless widening, so an unsigned 4294967295 stays positive in its
  // column. The 64-bit id does not fit that rule and needs the cast.
  upsert.Bind(1, task.name)
      .Bind(2, static_cast<std::int64_t>(task.id))
      .Bind(3, task.type)
      .Bind(4, std::int64_t{task.state})
      .Bind(5, std::int64_t{task.runTimeMs})
      .Bind(6, std::int64_t{task.elapsedMs})
      .Bind(7, std::int64_t{task.progress})
      .Bind(8, std::int64_t{task.settingsTypeId})
      .Bind(9, task.settings)
      .Bind(10, task.schedule);
  upsert.Run();
}

bool TaskStore::Remove(const std::string& name) {
  const auto lock = database_.Lock();
  Statement remove(database_, "DELETE FROM tasks WHERE name = ?1");
  remove.Bind(1, name);
  remove.Run();
  // Counts the rows of the DELETE just run on this connection, 0 or 1 here, so it is read before
  // the lock is released.
  return sqlite3_changes(database_.Handle()) > 0;
}

}  // namespace service::store
