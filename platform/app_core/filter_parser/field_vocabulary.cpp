// The field sets of the two filter parsers and the name-to-number conversion of their values.
#include "platform/app_core/filter_parser/field_vocabulary.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <iterator>

#include "vesk_common/types/enum_name_registry.h"
#include "vesk_common/types/enum_type_keys.h"

namespace platform::filter_parser {

namespace {

namespace types = vesk::types;

// Head fields of an event and the fields an event's text shows besides its additional fields.
constexpr OwnField kEventOwnFields[] = {
    {"EventType", {}},
    {"EventId", {}},
    {"Date", {}},
    {"DangerLevel", {}},
    {"Initiator", types::Initiator::Names},
    {"UserName", {}},
    {"UserId", {}},
};

// No entry has value names here, so StoredValue goes to the type key tables for each of these
// fields.
constexpr OwnField kBackupOwnFields[] = {
    {"ObjectId", {}},   {"FileName", {}},       {"DangerLevel", {}}, {"DetectType", {}},
    {"DetectName", {}}, {"CompoundObject", {}}, {"AddTime", {}},     {"FileSize", {}},
};

// Two names are equal when neither sorts before the other, so equality follows the same case rule
// as the ordering.
bool SameName(std::string_view left, std::string_view right) {
  const types::CaseInsensitiveLess less;
  return !less(left, right) && !less(right, left);
}

// Empty text is not a number, and neither is "-5", because a sign is not a digit. The unsigned
// char parameter keeps bytes above 127 within the range isdigit accepts.
bool IsDecimal(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// The pointer leads into a constant array of this file and stays valid for the whole program; null
// means the name is not an own field.
const OwnField* FindOwnField(const FieldVocabulary& vocabulary, std::string_view name) {
  const auto found = std::find_if(vocabulary.ownFields.begin(), vocabulary.ownFields.end(),
                                  [name](const OwnField& field) { return SameName(field.name, name); });
  return found == vocabulary.ownFields.end() ? nullptr : &*found;
}

const types::EnumNameRow* FindAdditionalField(std::string_view name) {
  const auto& rows = types::AdditionalName::Names;
  const auto found = std::find_if(std::begin(rows), std::end(rows),
                                  [name](const types::EnumNameRow& row) { return SameName(row.name, name); });
  return found == std::end(rows) ? nullptr : &*found;
}

std::optional<std::string> NumberOf(std::span<const types::EnumNameRow> rows, const std::string& value) {
  const auto found = std::find_if(rows.begin(), rows.end(), [&value](const types::EnumNameRow& row) {
    return SameName(row.name, value);
  });
  if (found == rows.end()) return std::nullopt;
  return std::to_string(static_cast<std::uint32_t>(found->value));
}

}  // namespace

const FieldVocabulary& EventFields() {
  // Built on the first call and kept until exit, so a parser may hold the reference.
  static const FieldVocabulary vocabulary{kEventOwnFields, true};
  return vocabulary;
}

const FieldVocabulary& BackupFields() {
  static const FieldVocabulary vocabulary{kBackupOwnFields, false};
  return vocabulary;
}

std::optional<std::string> CanonicalFieldName(const FieldVocabulary& vocabulary, std::string_view name) {
  // Own fields are searched first, so their spelling wins if an additional field has the same
  // name.
  if (const OwnField* field = FindOwnField(vocabulary, name)) return field->name;
  // Backup filters stop here: a name found only among the additional event fields is unknown to
  // them.
  if (!vocabulary.additionalFields) return std::nullopt;
  if (const types::EnumNameRow* row = FindAdditionalField(name)) return row->name;
  return std::nullopt;
}

std::optional<std::string> StoredValue(const FieldVocabulary& vocabulary, const std::string& field,
                                       const std::string& value) {
  // Numbers pass before any lookup and are not checked against the known values, so "12" stays
  // "12" even for a field with names.
  if (IsDecimal(value)) return value;
  const OwnField* own = FindOwnField(vocabulary, field);
  // Names listed with the field take precedence over its type key; of the own fields, only
  // Initiator has such a list.
  if (own && !own->valueNames.empty()) return NumberOf(own->valueNames, value);
  const std::optional<std::uint32_t> table = types::FindTypeKey(field);
  // A field without a table holds free text, so the value is kept as written.
  if (!table) return value;
  const types::EnumNameRow* row = types::EnumNameTables()[*table].FindByName(value);
  // The field has names but this is not one of them; the grammar turns the empty result into a
  // syntax error.
  if (!row) return std::nullopt;
  return std::to_string(static_cast<std::uint32_t>(row->value));
}

}  // namespace platform::filter_parser
