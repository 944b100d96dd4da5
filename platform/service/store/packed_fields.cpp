// The packed form of an event's fields: per field its name and kind as varints, then a zigzag varint
// for number kinds or a varint length and the bytes for the others.
#include "platform/service/store/packed_fields.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/service/store/stored_text.h"
#include "vesk_common/tools/event_filter_conditions.h"

namespace service::store {
namespace {

namespace kind = quon::variant_kind;
namespace Field = vesk::types::AdditionalName;

// Seven bits a byte, lowest first, with the top bit set on all but the last: 300 becomes AC 02,
// and 0 still takes one byte.
void PutVarint(std::string& out, std::uint64_t value) {
  while (value >= 0x80) {
    out.push_back(static_cast<char>(value | 0x80));
    value >>= 7;
  }
  out.push_back(static_cast<char>(value));
}

// Interleaves the signs so that small negative numbers stay short: 0, -1, 1, -2 become 0, 1, 2, 3.
// The right shift yields all ones for a negative value, which flips the doubled bits.
std::uint64_t ZigZag(std::int64_t value) {
  return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

// The low bit is the sign: 3 gives 1 xor -1, which is -2.
std::int64_t UnZigZag(std::uint64_t value) {
  return static_cast<std::int64_t>(value >> 1) ^ -static_cast<std::int64_t>(value & 1);
}

// Kind has to be the value's own kind, as the result of GetIf is dereferenced unchecked. Unsigned
// 64-bit values above the signed maximum turn negative here, and Number casts them back to the
// same value.
template <std::uint32_t Kind>
std::int64_t Payload(const quon::Variant& value) {
  return static_cast<std::int64_t>(*value.GetIf<Kind>());
}

template <std::uint32_t Kind>
quon::Variant Number(std::int64_t stored) {
  return quon::Variant::Make<Kind>(static_cast<quon::VariantPayloadOf<Kind>>(stored));
}

// Reads the packed fields one at a time.
class FieldReader {
 public:
  // Keeps a view: the packed bytes must outlive the reader and the `bytes` of the fields it
  // returns.
  explicit FieldReader(std::string_view packed) : rest_(packed) {}

  struct Packed {
    std::uint32_t name;
    std::uint32_t kind;
    std::int64_t number;
    std::string_view bytes;
  };

  // Empty at the end, or at a damage.
  std::optional<Packed> Next() {
    if (rest_.empty()) return std::nullopt;
    Packed field{};
    std::uint64_t name = 0;
    std::uint64_t kindNumber = 0;
    if (!Varint(name) || !Varint(kindNumber)) return std::nullopt;
    field.name = static_cast<std::uint32_t>(name);
    field.kind = static_cast<std::uint32_t>(kindNumber);
    std::uint64_t value = 0;
    if (!Varint(value)) return std::nullopt;
    // The kind decides how the third varint is read, by the same test as in PackField: a zigzag
    // number or a length.
    if (IsNumberKind(field.kind)) {
      field.number = UnZigZag(value);
    } else {
      // A length that runs past the packed value counts as damage; without this test substr would
      // return a shorter text as if it were whole.
      if (value > rest_.size()) return std::nullopt;
      field.bytes = rest_.substr(0, value);
      rest_.remove_prefix(value);
    }
    return field;
  }

 private:
  bool Varint(std::uint64_t& value) {
    value = 0;
    // A 64-bit value needs at most ten bytes, at shifts 0 to 63. If none of them ends the number,
    // the rest is dropped so that the next read finds the end.
    for (int shift = 0; shift < 64 && !rest_.empty(); shift += 7) {
      const auto byte = static_cast<std::uint8_t>(rest_.front());
      rest_.remove_prefix(1);
      value |= std::uint64_t(byte & 0x7f) << shift;
      if ((byte & 0x80) == 0) return true;
    }
    rest_ = {};
    return false;
  }

  std::string_view rest_;
};

std::string_view Bytes(sqlite3_value* value) {
  // SQLite returns a null pointer for NULL and for an empty blob; both are read as an event
  // without fields.
  const auto* data = static_cast<const char*>(sqlite3_value_blob(value));
  return data ? std::string_view(data, static_cast<std::size_t>(sqlite3_value_bytes(value)))
              : std::string_view();
}

std::string_view Text(sqlite3_value* value) {
  // The size is asked for after the text, as fetching the text may convert the value and change
  // its length. The view points into SQLite's memory and is good only during the function call.
  const auto* data = reinterpret_cast<const char*>(sqlite3_value_text(value));
  return data ? std::string_view(data, static_cast<std::size_t>(sqlite3_value_bytes(value)))
              : std::string_view();
}

bool Passes(std::string_view operation, const std::string& text, std::string_view value) {
  if (operation == "==") return text == value;
  if (operation == "!=") return text != value;
  return vesk::tools::MatchFilterText(std::string(operation), text, std::string(value)).value_or(false);
}

void FieldMatch(sqlite3_context* context, int, sqlite3_value** arguments) {
  const auto name = static_cast<std::uint32_t>(sqlite3_value_int64(arguments[1]));
  const std::string_view operation = Text(arguments[2]);
  const std::string_view value = Text(arguments[3]);
  FieldReader reader(Bytes(arguments[0]));
  // One passing field is enough: with fields "a" and "b" under the same name, != "a" holds. An
  // event without the field passes no operation, != included.
  while (const auto field = reader.Next()) {
    if (field->name != name) continue;
    if (Passes(operation, ValueText(FromStoredValue(field->kind, field->number, field->bytes)), value)) {
      sqlite3_result_int(context, 1);
      return;
    }
  }
  sqlite3_result_int(context, 0);
}

void FieldValue(sqlite3_context* context, int, sqlite3_value** arguments) {
  const auto name = static_cast<std::uint32_t>(sqlite3_value_int64(arguments[1]));
  FieldReader reader(Bytes(arguments[0]));
  while (const auto field = reader.Next()) {
    if (field->name != name) continue;
    // The bytes lie in the argument's buffer, so SQLITE_TRANSIENT has SQLite copy them. Only
    // String16 goes out as text; String8 and the byte kinds are blobs.
    const auto size = static_cast<int>(field->bytes.size());
    if (IsNumberKind(field->kind))
      sqlite3_result_int64(context, field->number);
    else if (field->kind == kind::String16)
      sqlite3_result_text(context, field->bytes.data(), size, SQLITE_TRANSIENT);
    else
      sqlite3_result_blob(context, field->bytes.data(), size, SQLITE_TRANSIENT);
    return;
  }
  // Events without the field get NULL, which SQLite sorts before other values in ascending order.
  sqlite3_result_null(context);
}

}  // namespace

// Rests on the numbering of the kinds: moving a kind across DateTime would make FieldReader
// misread values that are already stored.
bool IsNumberKind(std::uint32_t stored) { return stored <= kind::DateTime; }

StoredValue ToStoredValue(const quon::Variant& value) {
  // Each case fills either the number or the bytes, and it has to be the one IsNumberKind picks,
  // since PackField writes only that one.
  StoredValue stored;
  stored.kind = value.Kind();
  switch (value.Kind()) {
    case kind::Empty:
      stored.number = Payload<kind::Empty>(value);
      break;
    case kind::Bool:
      stored.number = *value.GetIf<kind::Bool>() ? 1 : 0;
      break;
    case kind::Byte:
      stored.number = Payload<kind::Byte>(value);
      break;
    case kind::Int8:
      stored.number = Payload<kind::Int8>(value);
      break;
    case kind::Int16:
      stored.number = Payload<kind::Int16>(value);
      break;
    case kind::Int32:
      stored.number = Payload<kind::Int32>(value);
      break;
    case kind::Int64:
      stored.number = Payload<kind::Int64>(value);
      break;
    case kind::UInt8:
      stored.number = Payload<kind::UInt8>(value);
      break;
    case kind::UInt16:
      stored.number = Payload<kind::UInt16>(value);
      break;
    case kind::UInt32:
      stored.number = Payload<kind::UInt32>(value);
      break;
    case kind::UInt64:
      stored.number = Payload<kind::UInt64>(value);
      break;
    case kind::Qword:
      stored.number = Payload<kind::Qword>(value);
      break;
    case kind::DateTime:
      stored.number = value.GetIf<kind::DateTime>()->count;
      break;
    case kind::String8: {
      const auto& text = *value.GetIf<kind::String8>();
      stored.bytes.assign(text.data(), text.size());
      break;
    }
    case kind::String16:
      stored.bytes = ToStoredText(*value.GetIf<kind::String16>());
      break;
    case kind::Oword: {
      const auto& bytes = *value.GetIf<kind::Oword>();
      stored.bytes.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      break;
    }
    case kind::ByteVector: {
      const auto& bytes = *value.GetIf<kind::ByteVector>();
      stored.bytes.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
      break;
    }
    default:
      // The kind is changed too, so that the reader gets an empty value with number 0 and not a
      // kind whose content is missing.
      stored.kind = kind::Empty;
      break;
  }
  return stored;
}

quon::Variant FromStoredValue(std::uint32_t stored, std::int64_t number, std::string_view bytes) {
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
    case kind::String8:
      return quon::Variant::Make<kind::String8>(quon::types::string8_t(bytes.data(), bytes.size()));
    case kind::String16:
      return quon::Variant::Make<kind::String16>(FromStoredText(std::string(bytes)));
    case kind::Oword: {
      // Zeroed first: with fewer bytes than the oword holds, the tail stays zero; surplus bytes
      // are ignored.
      quon::VariantOword oword{};
      std::memcpy(oword.data(), bytes.data(), std::min(oword.size(), bytes.size()));
      return quon::Variant::Make<kind::Oword>(oword);
    }
    case kind::ByteVector:
      return quon::Variant::Make<kind::ByteVector>(
          quon::VariantBytes(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    // Takes empty values and also stored kinds without a case above, which are therefore read as
    // empty instead of failing.
    default: {
      quon::Variant empty;
      empty.SetEmpty(static_cast<std::uint8_t>(number));
      return empty;
    }
  }
}

// Name 300 with the UTF-8 text "ab" appends AC 02, the kind, 02, 61 62. With a number kind and -3,
// a single 05 follows the kind.
void PackField(std::string& packed, std::uint32_t name, const StoredValue& value) {
  PutVarint(packed, name);
  PutVarint(packed, value.kind);
  if (IsNumberKind(value.kind)) {
    PutVarint(packed, ZigZag(value.number));
    return;
  }
  PutVarint(packed, value.bytes.size());
  packed += value.bytes;
}

std::string PackFields(const vesk::EventDataList& fields) {
  std::string packed;
  PackFields(fields, packed);
  return packed;
}

void PackFields(const vesk::EventDataList& fields, std::string& packed) {
  // Drops the previous event's fields, as PackField only appends.
  packed.clear();
  for (const vesk::EventDataEntry& entry : fields)
    PackField(packed, static_cast<std::uint32_t>(entry.Name), ToStoredValue(entry.Value));
}

bool PackAlike(const vesk::EventDataList& a, const vesk::EventDataList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The order of the fields counts, as it does in the packed form. Equal kinds are also what
    // lets the text branch dereference the second GetIf.
    if (a[i].Name != b[i].Name || a[i].Value.Kind() != b[i].Value.Kind()) return false;
    // Texts, the common kind, are compared as they are; the others as they are stored.
    if (const auto* text = a[i].Value.GetIf<kind::String16>()) {
      if (*text != *b[i].Value.GetIf<kind::String16>()) return false;
      continue;
    }
    // Two objects of the same kind compare alike whatever they hold, because both are stored
    // empty.
    const StoredValue x = ToStoredValue(a[i].Value);
    const StoredValue y = ToStoredValue(b[i].Value);
    if (x.kind != y.kind || x.number != y.number || x.bytes != y.bytes) return false;
  }
  return true;
}

void UnpackFields(std::string_view packed, vesk::EventDataList& fields) {
  // Appends: entries already in `fields` stay in front.
  FieldReader reader(packed);
  while (const auto field = reader.Next())
    fields.push_back(vesk::EventDataEntry{static_cast<Field::Type>(field->name),
                                          FromStoredValue(field->kind, field->number, field->bytes)});
}

bool RegisterFieldFunctions(sqlite3* handle) {
  // SQLite checks the argument counts 4 and 2 itself, so both functions index their arguments
  // without looking at the count. The registration holds for this connection only, so each
  // connection that runs such statements needs its own.
  const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
  return sqlite3_create_function_v2(handle, kFieldMatchFunction, 4, flags, nullptr, &FieldMatch, nullptr,
                                    nullptr, nullptr) == SQLITE_OK &&
         sqlite3_create_function_v2(handle, kFieldValueFunction, 2, flags, nullptr, &FieldValue, nullptr,
                                    nullptr, nullptr) == SQLITE_OK;
}

}  // namespace service::store
