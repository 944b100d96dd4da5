// The fields that a filter may name, for events and for backup objects, with the canonical spelling
// of each name and the conversion of enumerated values from their names to the numbers stored.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "vesk_common/types/enum_name_row.h"

namespace platform::filter_parser {

struct OwnField {
  const char* name;
  // The names of the field's values, when they are not reached through the field's type key.
  std::span<const vesk::types::EnumNameRow> valueNames;
};

struct FieldVocabulary {
  std::span<const OwnField> ownFields;
  // Whether the additional fields of events may be named as well.
  bool additionalFields;
};

const FieldVocabulary& EventFields();
const FieldVocabulary& BackupFields();

// The field's name as the records spell it, found without regard to letter case.
std::optional<std::string> CanonicalFieldName(const FieldVocabulary& vocabulary, std::string_view name);

// The number that an enumerated field stores for the named value; a number, or a value of a field
// without names, comes back unchanged; nothing when the field has names but none is `value`.
std::optional<std::string> StoredValue(const FieldVocabulary& vocabulary, const std::string& field,
                                       const std::string& value);

}  // namespace platform::filter_parser
