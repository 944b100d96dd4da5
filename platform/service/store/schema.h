// The tables of the service's database, version Database::kSchemaVersion.
#pragma once

namespace service::store {

// Marks the file as this service's database (PRAGMA application_id).
inline constexpr int kApplicationId = 0x56656c74;

// Tasks keep the order they were first stored in (their rowid). Integer columns of unsigned 64-bit
// values hold the same bits as signed ones. Each event's fields are rows of (name, kind, value) in
// the event's order, with the text form filters compare; an event's first TaskName field is also a
// column of the event, so that filters on it use an index. The indexes of the usual filter fields carry
// the date as well, so that a selection comes out newest first without sorting.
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
CREATE TABLE events (
    id INTEGER PRIMARY KEY,
    date INTEGER NOT NULL,
    type INTEGER NOT NULL,
    danger_level INTEGER NOT NULL,
    initiator INTEGER NOT NULL,
    task_name TEXT,
    user_id INTEGER,
    user_name TEXT
);
CREATE INDEX events_by_type ON events (type, date);
CREATE INDEX events_by_date ON events (date);
CREATE INDEX events_by_danger_level ON events (danger_level, date);
CREATE INDEX events_by_task_name ON events (task_name, date);
CREATE TABLE event_fields (
    event_id INTEGER NOT NULL,
    position INTEGER NOT NULL,
    name INTEGER NOT NULL,
    kind INTEGER NOT NULL,
    value BLOB,
    text TEXT NOT NULL,
    PRIMARY KEY (event_id, position)
) WITHOUT ROWID;
CREATE INDEX event_fields_by_name ON event_fields (name, text);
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

}  // namespace service::store
