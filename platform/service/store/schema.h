// The tables of the service's database, version Database::kSchemaVersion, and what a file of the
// version before it holds.
#pragma once

namespace service::store {

// Marks the file as this service's database (PRAGMA application_id).
inline constexpr int kApplicationId = 0x56656c74;

// The events of this schema, created in a new file and by the change of an older one.
// An event is one row: its head fields are columns, its additional fields one packed value
// (packed_fields.h); its first TaskName field is also a column, compared without unpacking. Only the
// product's own queries have indexes: by type, and by date (ranges and the newest first); each one more
// costs every stored event a write. The indexes carry the date, so that a selection comes out newest
// first without sorting. event_count holds the number of events and the largest id when it was counted,
// so that a count of all walks no rows: the store adds each group's new events to it, a trigger takes
// removed ones off, and a count whose largest id is no longer the file's (another program added events)
// is not used.
inline constexpr const char* kEventTables = R"sql(
CREATE TABLE events (
    id INTEGER PRIMARY KEY,
    date INTEGER NOT NULL,
    type INTEGER NOT NULL,
    danger_level INTEGER NOT NULL,
    initiator INTEGER NOT NULL,
    task_name TEXT,
    user_id INTEGER,
    user_name TEXT,
    fields BLOB NOT NULL
);
CREATE INDEX events_by_type ON events (type, date);
CREATE INDEX events_by_date ON events (date);
CREATE TABLE event_count (n INTEGER NOT NULL, largest_id INTEGER NOT NULL);
INSERT INTO event_count VALUES (0, 0);
CREATE TRIGGER event_removed AFTER DELETE ON events BEGIN UPDATE event_count SET n = n - 1; END;
)sql";

// The count of all events, when it is still the file's.
inline constexpr const char* kCountedEvents =
    "SELECT n FROM event_count WHERE largest_id = (SELECT coalesce(max(id), 0) FROM events)";
// Counts the events anew.
inline constexpr const char* kRecountEvents =
    "UPDATE event_count SET n = (SELECT count(*) FROM events), largest_id = (SELECT coalesce(max(id), 0) "
    "FROM "
    "events)";

// Tasks keep the order they were first stored in (their rowid). Integer columns of unsigned 64-bit
// values hold the same bits as signed ones.
inline constexpr const char* kSchema = R"sql(
CREATE TABLE tasks (
    name TEXT NOT NULL UNIQUE,
    id INTEGER NOT NULL,
    type TEXT NOT NULL,
    state INTEGER NOT NULL,
    run_time_ms INTEGER NOT NULL,
    elapsed_ms INTEGER NOT NULL,
    progress INTEGER NOT NULL,
    settings_type_id INTEGER NOT NULL,
    settings BLOB NOT NULL,
    schedule BLOB NOT NULL
);
CREATE TABLE documents (
    section TEXT NOT NULL,
    key TEXT NOT NULL,
    value BLOB NOT NULL,
    PRIMARY KEY (section, key)
) WITHOUT ROWID;
CREATE TABLE backup_items (
    object_id INTEGER PRIMARY KEY,
    file_name TEXT NOT NULL,
    danger_level INTEGER NOT NULL,
    detect_type INTEGER NOT NULL,
    detect_name TEXT NOT NULL,
    compound_object INTEGER NOT NULL,
    add_time INTEGER NOT NULL,
    file_size INTEGER NOT NULL,
    content_path TEXT NOT NULL,
    content BLOB NOT NULL
);
CREATE INDEX backup_items_by_add_time ON backup_items (add_time);
)sql";

// Version 1 kept each additional field of an event as a row of event_fields (event_id, position,
// name, kind, value, text), the value as its kind binds it and the text that filters compare; the
// events table had no fields column. Such a file is read as it is when opened read-only, and changed
// to this schema when the service opens it.
inline constexpr int kFieldRowsVersion = 1;

}  // namespace service::store
