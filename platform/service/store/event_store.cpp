// The events table: one row per event with its fields packed; files of the field-rows schema are read
// as they are, and changed to this one when the service opens them.
#include "platform/service/store/event_store.h"

#include <algorithm>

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
struct EventStore::Writing {
  explicit Writing(const Database& database)
      : database(database),
        added(database,
              "INSERT OR IGNORE INTO events (id, date, type, danger_level, initiator, task_name, user_id, "
              "user_name, fields) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
        replaced(database,
                 "UPDATE events SET date = ?2, type = ?3, danger_level = ?4, initiator = ?5, task_name = ?6, "
                 "user_id = ?7, user_name = ?8, fields = ?9 WHERE id = ?1"),
        largest(database, "SELECT coalesce(max(id), 0) FROM events"),
        counted(database, "UPDATE event_count SET n = n + ?1, largest_id = ?2 WHERE largest_id = ?3") {}

  void WriteAll(std::span<const vesk::Event> events) {
    const std::int64_t before = Largest();
    std::int64_t count = 0;
    for (const vesk::Event& event : events) {
      Bind(added, event);
      added.Run();
      if (sqlite3_changes(database.Handle()) > 0) {
        ++count;
        continue;
      }
      Bind(replaced, event);
      replaced.Run();
    }
    counted.Reset();
    counted.Bind(1, count).Bind(2, Largest()).Bind(3, before).Run();
    // Another program added events since the count: they are counted anew.
    if (sqlite3_changes(database.Handle()) == 0) Execute(database, kRecountEvents);
  }

 private:
  // Reset at once: a statement left on its row holds its read transaction open.
  std::int64_t Largest() {
    largest.Step();
    const std::int64_t id = largest.Integer(0);
    largest.Reset();
    return id;
  }

  static void Bind(Statement& row, const vesk::Event& event) {
    row.Reset();
    row.Bind(1, event.EventId)
        .Bind(2, event.Date)
        .Bind(3, std::int64_t{static_cast<std::uint32_t>(event.EventType)})
        .Bind(4, std::int64_t{static_cast<std::uint32_t>(event.DangerLevel)})
        .Bind(5, std::int64_t{static_cast<std::uint32_t>(event.Initiator)});
    if (const auto taskName = FirstTaskName(event))
      row.Bind(6, *taskName);
    else
      row.BindNull(6);
    if (event.User)
      row.Bind(7, std::int64_t{event.User->UserId}).Bind(8, ToStoredText(event.User->UserName));
    else
      row.BindNull(7).BindNull(8);
    row.BindBlob(9, PackFields(event.AdditionalData));
  }

  const Database& database;
  Statement added;
  Statement replaced;
  Statement largest;
  Statement counted;
};

EventStore::~EventStore() = default;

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
