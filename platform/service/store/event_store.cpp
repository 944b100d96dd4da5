// The events table: one row per event with its fields packed; files of the field-rows schema are read
// as they are, and changed to this one when the service opens them.
#include "platform/service/store/event_store.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/service/store/filtered_select.h"
#include "platform/service/store/packed_fields.h"
#include "platform/service/store/schema.h"
#include "platform/service/store/statement.h"
#include "platform/service/store/stored_text.h"

namespace service::store {
namespace {

namespace Field = vesk::types::AdditionalName;

constexpr FieldColumn kEventColumns[] = {
    {"EventId", "id", ColumnKind::Integer},          {"EventType", "type", ColumnKind::Integer},
    {"Date", "date", ColumnKind::PosixTime},         {"DangerLevel", "danger_level", ColumnKind::Integer},
    {"Initiator", "initiator", ColumnKind::Integer}, {"UserId", "user_id", ColumnKind::Integer},
    {"UserName", "user_name", ColumnKind::Text},     {"TaskName", "task_name", ColumnKind::Text},
};

const FieldSet kPackedFields{
    .columns = kEventColumns,
    .fieldOrder = "event_field_value(fields, {name})",
    .tieBreak = "id",
    .fieldMatch = "event_field_match(fields, {name}, {operation}, {text})",
    .countAll = kCountedEvents,
};

const FieldSet kFieldRows{
    .columns = kEventColumns,
    .fieldRows = "id IN (SELECT event_id FROM event_fields WHERE name = {name} AND {test})",
    .fieldOrder =
        "(SELECT value FROM event_fields WHERE event_id = events.id AND name = {name} "
        "ORDER BY position LIMIT 1)",
    .tieBreak = "id",
};

constexpr const char* kPackedColumns = "id, date, type, danger_level, initiator, user_id, user_name, fields";
constexpr const char* kHeadColumns = "id, date, type, danger_level, initiator, user_id, user_name";

std::optional<std::string> FirstTaskName(const vesk::Event& event) {
  for (const vesk::EventDataEntry& entry : event.AdditionalData)
    if (entry.Name == Field::TaskName) return ValueText(entry.Value);
  return std::nullopt;
}

vesk::Event ReadEvent(const Statement& row) {
  vesk::Event event;
  event.EventId = row.Integer(0);
  event.Date = row.Integer(1);
  event.EventType = static_cast<vesk::types::EventName::Type>(row.Integer(2));
  event.DangerLevel = static_cast<vesk::types::DangerLevel::Type>(row.Integer(3));
  event.Initiator = static_cast<vesk::types::Initiator::Type>(row.Integer(4));
  if (!row.IsNull(5)) {
    event.User.emplace();
    event.User->UserId = static_cast<std::uint32_t>(row.Integer(5));
    event.User->UserName = FromStoredText(row.Text(6));
  }
  return event;
}

std::string RowBytes(const Statement& row, int column) {
  const std::vector<std::uint8_t> bytes = row.Blob(column);
  return std::string(bytes.begin(), bytes.end());
}

// A field row's value as the packed form keeps it; a NULL value is an empty one.
StoredValue StoredFieldRow(const Statement& row, int kindColumn, int valueColumn) {
  StoredValue value;
  value.kind = static_cast<std::uint32_t>(row.Integer(kindColumn));
  if (row.IsNull(valueColumn)) value.kind = quon::variant_kind::Empty;
  if (IsNumberKind(value.kind))
    value.number = row.Integer(valueColumn);
  else
    value.bytes =
        value.kind == quon::variant_kind::String16 ? row.Text(valueColumn) : RowBytes(row, valueColumn);
  return value;
}

void ReadFieldRows(const Database& database, std::vector<vesk::Event>& events) {
  Statement fields(database,
                   "SELECT name, kind, value FROM event_fields WHERE event_id = ?1 ORDER BY position");
  for (vesk::Event& event : events) {
    fields.Reset();
    fields.Bind(1, event.EventId);
    while (fields.Step()) {
      const StoredValue value = StoredFieldRow(fields, 1, 2);
      event.AdditionalData.push_back(
          vesk::EventDataEntry{static_cast<Field::Type>(fields.Integer(0)),
                               FromStoredValue(value.kind, value.number, value.bytes)});
    }
  }
}

// Both tables are read in event order side by side.
void CopyFieldRows(const Database& database) {
  Statement heads(database,
                  "SELECT id, date, type, danger_level, initiator, task_name, user_id, user_name "
                  "FROM field_row_events ORDER BY id");
  Statement fields(database,
                   "SELECT event_id, name, kind, value FROM event_fields ORDER BY event_id, position");
  Statement insert(database,
                   "INSERT INTO events (id, date, type, danger_level, initiator, task_name, user_id, "
                   "user_name, fields) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)");
  bool field = fields.Step();
  while (heads.Step()) {
    const std::int64_t id = heads.Integer(0);
    while (field && fields.Integer(0) < id) field = fields.Step();
    std::string packed;
    for (; field && fields.Integer(0) == id; field = fields.Step())
      PackField(packed, static_cast<std::uint32_t>(fields.Integer(1)), StoredFieldRow(fields, 2, 3));
    insert.Reset();
    insert.Bind(1, id).Bind(2, heads.Integer(1)).Bind(3, heads.Integer(2)).Bind(4, heads.Integer(3));
    insert.Bind(5, heads.Integer(4));
    if (heads.IsNull(5))
      insert.BindNull(6);
    else
      insert.Bind(6, heads.Text(5));
    if (heads.IsNull(6))
      insert.BindNull(7).BindNull(8);
    else
      insert.Bind(7, heads.Integer(6)).Bind(8, heads.Text(7));
    insert.BindBlob(9, packed);
    insert.Run();
  }
}

}  // namespace

EventStore::EventStore(Database& database) : database_(database) {}

// Each event is added, or replaces the one of its id; the count of events grows by the added ones.
// Events whose ids lie above every stored one cannot replace any: they are appended many rows to a
// statement, so that SQLite keeps its cursors on the table and its indexes from one row to the next.
struct EventStore::Writing {
  static constexpr int kColumns = 9;
  static constexpr std::size_t kRowsPerAppend = 64;

  explicit Writing(const Database& database)
      : database(database),
        appended(database, AppendSql(kRowsPerAppend)),
        added(database, AppendSql(1, "INSERT OR IGNORE")),
        replaced(database,
                 "UPDATE events SET date = ?2, type = ?3, danger_level = ?4, initiator = ?5, task_name = ?6, "
                 "user_id = ?7, user_name = ?8, fields = ?9 WHERE id = ?1"),
        largest(database, "SELECT coalesce(max(id), 0) FROM events"),
        counted(database, "UPDATE event_count SET n = n + ?1, largest_id = ?2 WHERE largest_id = ?3"),
        rows(kRowsPerAppend) {}

  void WriteAll(std::span<const vesk::Event> events) {
    previous = nullptr;
    const std::int64_t before = Largest();
    std::int64_t above = before;
    std::int64_t count = 0;
    for (std::size_t next = 0; next < events.size();) {
      std::size_t run = 0;
      const std::int64_t largestBefore = above;
      while (next + run < events.size() && events[next + run].EventId > above)
        above = events[next + run++].EventId;
      Append(events.subspan(next, run), largestBefore);
      count += static_cast<std::int64_t>(run);
      next += run;
      for (; next < events.size() && events[next].EventId <= above; ++next)
        if (AddOrReplace(events[next])) ++count;
    }
    counted.Reset();
    counted.Bind(1, count).Bind(2, Largest()).Bind(3, before).Run();
    // Another program added events since the count: they are counted anew.
    if (sqlite3_changes(database.Handle()) == 0) Execute(database, kRecountEvents);
  }

 private:
  // An event's texts as they are bound, kept until the statement binding them has run.
  struct Row {
    std::string fields;
    std::optional<std::string> taskName;
    std::string userName;
  };

  static std::string AppendSql(std::size_t rowCount, const char* verb = "INSERT") {
    std::string sql = std::string(verb) +
                      " INTO events (id, date, type, danger_level, initiator, task_name, user_id, user_name, "
                      "fields) VALUES ";
    for (std::size_t row = 0; row < rowCount; ++row)
      sql += row == 0 ? "(?,?,?,?,?,?,?,?,?)" : ",(?,?,?,?,?,?,?,?,?)";
    return sql;
  }

  // An event whose id is the one after the largest stored is given it by SQLite, which then appends
  // its row without looking for another of that id.
  void Append(std::span<const vesk::Event> events, std::int64_t largest) {
    for (; events.size() >= kRowsPerAppend; events = events.subspan(kRowsPerAppend)) {
      appended.Restart();
      for (std::size_t row = 0; row < kRowsPerAppend; ++row) {
        Bind(appended, static_cast<int>(row) * kColumns, events[row], rows[row]);
        if (events[row].EventId == largest + 1) appended.BindNull(static_cast<int>(row) * kColumns + 1);
        largest = events[row].EventId;
      }
      appended.Run();
    }
    for (const vesk::Event& event : events) {
      added.Restart();
      Bind(added, 0, event, rows[0]);
      added.Run();
    }
  }

  // True when the event was added, false when it replaced the one of its id.
  bool AddOrReplace(const vesk::Event& event) {
    added.Restart();
    Bind(added, 0, event, rows[0]);
    added.Run();
    if (sqlite3_changes(database.Handle()) > 0) return true;
    replaced.Restart();
    Bind(replaced, 0, event, rows[0]);
    replaced.Run();
    return false;
  }

  // Reset at once: a statement left on its row holds its read transaction open.
  std::int64_t Largest() {
    largest.Step();
    const std::int64_t id = largest.Integer(0);
    largest.Reset();
    return id;
  }

  // Binds the event to the parameters after `offset`, in the column order of AppendSql.
  void Bind(Statement& statement, int offset, const vesk::Event& event, Row& row) {
    Encode(event, row);
    statement.Bind(offset + 1, event.EventId)
        .Bind(offset + 2, event.Date)
        .Bind(offset + 3, std::int64_t{static_cast<std::uint32_t>(event.EventType)})
        .Bind(offset + 4, std::int64_t{static_cast<std::uint32_t>(event.DangerLevel)})
        .Bind(offset + 5, std::int64_t{static_cast<std::uint32_t>(event.Initiator)});
    if (row.taskName)
      statement.BindTextInPlace(offset + 6, *row.taskName);
    else
      statement.BindNull(offset + 6);
    if (event.User)
      statement.Bind(offset + 7, std::int64_t{event.User->UserId}).BindTextInPlace(offset + 8, row.userName);
    else
      statement.BindNull(offset + 7).BindNull(offset + 8);
    statement.BindBlobInPlace(offset + 9, row.fields);
  }

  // The events of one task repeat their fields and user: what the event before had made of them is
  // taken over.
  void Encode(const vesk::Event& event, Row& row) {
    if (previous && PackAlike(previous->AdditionalData, event.AdditionalData)) {
      row.fields = previousRow->fields;
      row.taskName = previousRow->taskName;
    } else {
      row.taskName = FirstTaskName(event);
      PackFields(event.AdditionalData, row.fields);
    }
    if (event.User) {
      if (previous && previous->User && previous->User->UserName == event.User->UserName)
        row.userName = previousRow->userName;
      else
        row.userName = ToStoredText(event.User->UserName);
    }
    previous = &event;
    previousRow = &row;
  }

  const Database& database;
  Statement appended;
  Statement added;
  Statement replaced;
  Statement largest;
  Statement counted;
  std::vector<Row> rows;
  // The event last bound in this group, and what it was bound from.
  const vesk::Event* previous = nullptr;
  const Row* previousRow = nullptr;
};

// The statements are finalized under the connection's lock: another thread may be using it.
EventStore::~EventStore() {
  const auto lock = database_.Lock();
  writing_.reset();
}

void EventStore::Add(const vesk::Event& event) { AddAll(std::span(&event, 1)); }

void EventStore::AddAll(std::span<const vesk::Event> events, const std::function<void()>& alongside) {
  database_.Transaction([&] {
    if (!writing_) writing_ = std::make_unique<Writing>(database_);
    writing_->WriteAll(events);
    if (alongside) alongside();
  });
}

const FieldSet& EventStore::Fields() const {
  return database_.SchemaVersion() == kFieldRowsVersion ? kFieldRows : kPackedFields;
}

std::uint32_t EventStore::Count(const vesk::QueryFilter& filter) const {
  return CountRows(database_, "events", filter, Fields());
}

std::vector<vesk::Event> EventStore::List(const vesk::QueryFilter& filter) const {
  const auto lock = database_.Lock();
  std::vector<vesk::Event> events;
  bool reversed = false;
  if (database_.SchemaVersion() == kFieldRowsVersion) {
    reversed = SelectPage(database_, kHeadColumns, "events", filter, kFieldRows,
                          [&](const Statement& row) { events.push_back(ReadEvent(row)); });
    ReadFieldRows(database_, events);
  } else {
    reversed =
        SelectPage(database_, kPackedColumns, "events", filter, kPackedFields, [&](const Statement& row) {
          events.push_back(ReadEvent(row));
          UnpackFields(RowBytes(row, 7), events.back().AdditionalData);
        });
  }
  if (reversed) std::reverse(events.begin(), events.end());
  return events;
}

std::int64_t EventStore::LargestId() const {
  const auto lock = database_.Lock();
  Statement largest(database_, "SELECT coalesce(max(id), 0) FROM events");
  largest.Step();
  return largest.Integer(0);
}

// Inside the opening's transaction: the old tables go only once every event is in the new one.
void PackFieldRows(Database& database) {
  Execute(database,
          "ALTER TABLE events RENAME TO field_row_events; DROP INDEX IF EXISTS events_by_type; "
          "DROP INDEX IF EXISTS events_by_date; DROP INDEX IF EXISTS events_by_danger_level; "
          "DROP INDEX IF EXISTS events_by_task_name; DROP INDEX IF EXISTS event_fields_by_name");
  Execute(database, kEventTables);
  CopyFieldRows(database);
  Execute(database, "DROP TABLE event_fields; DROP TABLE field_row_events");
  Execute(database, kRecountEvents);
}

}  // namespace service::store
