// An event's additional fields as one stored value, and the SQL functions that filter and order by
// them: for each field in the event's order its name, its kind and its value (a number, or bytes:
// texts as UTF-8), each as the kind's stored form of the field-rows schema.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "vesk_common/interfaces/event_records.h"

namespace service::store {

// A value as stored: kinds without a stored form (objects, structures, arrays) are stored empty.
struct StoredValue {
  std::uint32_t kind = 0;
  std::int64_t number = 0;  // the value of number kinds
  std::string bytes;        // the value of texts and byte kinds
};

bool IsNumberKind(std::uint32_t kind);
StoredValue ToStoredValue(const quon::Variant& value);
quon::Variant FromStoredValue(std::uint32_t kind, std::int64_t number, std::string_view bytes);

// Appends one field to a packed value.
void PackField(std::string& packed, std::uint32_t name, const StoredValue& value);
std::string PackFields(const vesk::EventDataList& fields);
// The same into `packed`, which keeps its memory from one event to the next.
void PackFields(const vesk::EventDataList& fields, std::string& packed);
// Whether the two lists have the same packed form, found without making it.
bool PackAlike(const vesk::EventDataList& a, const vesk::EventDataList& b);
// Fields past a damage in the packed value are left out.
void UnpackFields(std::string_view packed, vesk::EventDataList& fields);

// event_field_match(fields, name, operation, text): whether a field of that name has a text form that
// passes the condition ("==" and "!=" compare bytes, the others as the product's event matching does).
// event_field_value(fields, name): the first such field's value as the field-rows schema held it
// (numbers, UTF-8 text, blobs; NULL when there is none), to order by.
inline constexpr const char* kFieldMatchFunction = "event_field_match";
inline constexpr const char* kFieldValueFunction = "event_field_value";
// False when SQLite refuses them.
bool RegisterFieldFunctions(sqlite3* handle);

}  // namespace service::store
