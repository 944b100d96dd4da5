// The events tables: one row per event, one row per field.
#include "platform/service/store/event_store.h"

#include <cstring>

#include "platform/service/store/filtered_select.h"
#include "platform/service/store/statement.h"
#include "platform/service/store/stored_text.h"

namespace service::store {
namespace {

namespace kind = quon::variant_kind;
namespace Field = vesk::types::AdditionalName;

constexpr FieldColumn kEventColumns[] = {
    {"EventId", "id", ColumnKind::Integer},          {"EventType", "type", ColumnKind::Integer},
    {"Date", "date", ColumnKind::PosixTime},         {"DangerLevel", "danger_level", ColumnKind::Integer},
    {"Initiator", "initiator", ColumnKind::Integer}, {"UserId", "user_id", ColumnKind::Integer},
    {"UserName", "user_name", ColumnKind::Text},     {"TaskName", "task_name", ColumnKind::Text},
};

const FieldSet kEventFields{
    kEventColumns,
    "id IN (SELECT event_id FROM event_fields WHERE name = {name} AND {test})",
    "(SELECT value FROM event_fields WHERE event_id = events.id AND name = {name} ORDER BY position LIMIT 1)",
    "id",
};

constexpr const char* kEventColumnsSql = "id, date, type, danger_level, initiator, user_id, user_name";

// Binds the value column by the value's kind; kinds without a stored form are stored empty.
std::uint32_t BindValue(Statement& statement, int position, const quon::Variant& value) {
  switch (value.Kind()) {
    case kind::Empty:
      statement.Bind(position, std::int64_t{*value.GetIf<kind::Empty>()});
      break;
    case kind::Bool:
      statement.Bind(position, std::int64_t{*value.GetIf<kind::Bool>()});
      break;
    case kind::Byte:
      statement.Bind(position, std::int64_t{*value.GetIf<kind::Byte>()});
      break;
    case kind::Int8:
      statement.Bind(position, std::int64_t{*value.GetIf<kind::Int8>()});
      break;
    case kind::Int16:
      statement.Bind(position, std::int64_t{*value.GetIf<kind::Int16>()});
      break;
    case kind::Int32:
      statement.Bind(position, std::int64_t{*value.GetIf<kind::Int32>()});
      break;
    case kind::Int64:
      statement.Bind(position, *value.GetIf<kind::Int64>());
      break;
    case kind::UInt8:
      statement.Bind(position, std::int64_t{*value.GetIf<kind::UInt8>()});
      break;
    case kind::UInt16:
      statement.Bind(position, std::int64_t{*value.GetIf<kind::UInt16>()});
      break;
    case kind::UInt32:
      statement.Bind(position, std::int64_t{*value.GetIf<kind::UInt32>()});
      break;
    case kind::UInt64:
      statement.Bind(position, static_cast<std::int64_t>(*value.GetIf<kind::UInt64>()));
      break;
    case kind::Qword:
      statement.Bind(position, static_cast<std::int64_t>(*value.GetIf<kind::Qword>()));
      break;
    case kind::DateTime:
      statement.Bind(position, value.GetIf<kind::DateTime>()->count);
      break;
    case kind::String8: {
      const auto& text = *value.GetIf<kind::String8>();
      statement.BindBlob(position, std::string_view(text.data(), text.size()));
      break;
    }
    case kind::String16:
      statement.Bind(position, ToStoredText(*value.GetIf<kind::String16>()));
      break;
    case kind::Oword: {
      const auto& bytes = *value.GetIf<kind::Oword>();
      statement.BindBlob(position,
                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      break;
    }
    case kind::ByteVector: {
      const auto& bytes = *value.GetIf<kind::ByteVector>();
      statement.BindBlob(position,
                         std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      break;
    }
    default:
      statement.BindNull(position);
      return kind::Empty;
  }
  return value.Kind();
}

template <std::uint32_t Kind>
quon::Variant Number(std::int64_t stored) {
  return quon::Variant::Make<Kind>(static_cast<quon::VariantPayloadOf<Kind>>(stored));
}

quon::Variant ReadValue(std::uint32_t stored, const Statement& row, int column) {
  const std::int64_t number = row.Integer(column);
  switch (stored) {
    case kind::Bool:
      return quon::Variant::Make<kind::Bool>(number != 0);
    case kind::Byte:
      return Number<kind::Byte>(number);
    case kind::Int8:
      return Number<kind::Int8>(number);
    case kind::Int16:
      return Number<kind::Int16>(number);
    case kind::Int32:
      return Number<kind::Int32>(number);
    case kind::Int64:
      return Number<kind::Int64>(number);
    case kind::UInt8:
      return Number<kind::UInt8>(number);
    case kind::UInt16:
      return Number<kind::UInt16>(number);
    case kind::UInt32:
      return Number<kind::UInt32>(number);
    case kind::UInt64:
      return Number<kind::UInt64>(number);
    case kind::Qword:
      return Number<kind::Qword>(number);
    case kind::DateTime:
      return quon::Variant::Make<kind::DateTime>(datetime_t{number});
    case kind::String8: {
      const std::vector<std::uint8_t> bytes = row.Blob(column);
      return quon::Variant::Make<kind::String8>(
          quon::types::string8_t(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    case kind::String16:
      return quon::Variant::Make<kind::String16>(FromStoredText(row.Text(column)));
    case kind::Oword: {
      quon::VariantOword bytes{};
      const std::vector<std::uint8_t> stored16 = row.Blob(column);
      std::memcpy(bytes.data(), stored16.data(), std::min(bytes.size(), stored16.size()));
      return quon::Variant::Make<kind::Oword>(bytes);
    }
    case kind::ByteVector: {
      const std::vector<std::uint8_t> bytes = row.Blob(column);
      return quon::Variant::Make<kind::ByteVector>(quon::VariantBytes(bytes.data(), bytes.size()));
    }
    default: {
      quon::Variant empty;
      empty.SetEmpty(static_cast<std::uint8_t>(number));
      return empty;
    }
  }
}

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

}  // namespace

EventStore::EventStore(Database& database) : database_(database) {}

struct EventStore::Writing {
  explicit Writing(const Database& database)
      : fieldsGone(database, "DELETE FROM event_fields WHERE event_id = ?1"),
        row(database,
            "INSERT OR REPLACE INTO events (id, date, type, danger_level, initiator, task_name, user_id, "
            "user_name) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)"),
        field(database,
              "INSERT INTO event_fields (event_id, position, name, kind, value, text) "
              "VALUES (?1, ?2, ?3, ?4, ?5, ?6)") {}

  Statement fieldsGone;
  Statement row;
  Statement field;
};

EventStore::~EventStore() = default;

void EventStore::Add(const vesk::Event& event) {
  database_.Transaction([&] {
    if (!writing_) writing_ = std::make_unique<Writing>(database_);
    Statement& fieldsGone = writing_->fieldsGone;
    fieldsGone.Reset();
    fieldsGone.Bind(1, event.EventId).Run();
    Statement& row = writing_->row;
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
    row.Run();
    Statement& field = writing_->field;
    std::int64_t position = 0;
    for (const vesk::EventDataEntry& entry : event.AdditionalData) {
      field.Reset();
      field.Bind(1, event.EventId)
          .Bind(2, position++)
          .Bind(3, std::int64_t{static_cast<std::uint32_t>(entry.Name)});
      field.Bind(4, std::int64_t{BindValue(field, 5, entry.Value)}).Bind(6, ValueText(entry.Value));
      field.Run();
    }
  });
}

std::uint32_t EventStore::Count(const vesk::QueryFilter& filter) const {
  return CountRows(database_, "events", filter, kEventFields);
}

std::vector<vesk::Event> EventStore::List(const vesk::QueryFilter& filter) const {
  const auto lock = database_.Lock();
  std::vector<vesk::Event> events;
  SelectPage(database_, kEventColumnsSql, "events", filter, kEventFields,
             [&](const Statement& row) { events.push_back(ReadEvent(row)); });
  Statement fields(database_,
                   "SELECT name, kind, value FROM event_fields WHERE event_id = ?1 ORDER BY position");
  for (vesk::Event& event : events) {
    fields.Reset();
    fields.Bind(1, event.EventId);
    while (fields.Step()) {
      const auto stored = static_cast<std::uint32_t>(fields.Integer(1));
      event.AdditionalData.push_back(
          vesk::EventDataEntry{static_cast<Field::Type>(fields.Integer(0)), ReadValue(stored, fields, 2)});
    }
  }
  return events;
}

std::int64_t EventStore::LargestId() const {
  const auto lock = database_.Lock();
  Statement largest(database_, "SELECT coalesce(max(id), 0) FROM events");
  largest.Step();
  return largest.Integer(0);
}

}  // namespace service::store
