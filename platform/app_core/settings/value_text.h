// Values as the settings storage keeps them: owned copies of what writers pass by reference, their
// text form, and the text forms read back into typed values.
#pragma once

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "quon/serialization/variant.h"

namespace platform::settings {

// The value a by-reference kind points to, as a value of the base kind; other kinds are copied.
// Throws std::invalid_argument for a null reference or a referenced kind that cannot be copied.
quon::Variant OwnedValue(const quon::Variant& value);

// Numbers in decimal, booleans "Yes" and "No", texts as they are, the empty kind and kinds without a
// text form as the empty text.
std::string ValueText(const quon::Variant& value);

// Into `out`'s kind: the empty kind takes UTF-16 text; the stored kind is copied; texts, booleans and
// integers are converted from the text form. False when the stored value does not convert.
bool ConvertValue(const quon::Variant& stored, quon::Variant& out);

// Locale-independent UTF-8 and UTF-16 forms of stored texts, as JSON text needs them. Ill-formed
// input (unpaired surrogates, malformed bytes) becomes U+FFFD.
std::string Utf8Text(const quon::types::string16_t& text);
quon::types::string16_t Utf16Text(std::string_view text);

// Yes/No, true/false and 1/0, without regard to letter case.
bool ParseBool(std::string_view text, bool& value);

// The whole text as a decimal number of Int's range, with an optional sign.
template <class Int>
bool ParseInteger(std::string_view text, Int& value) {
  static_assert(std::is_integral_v<Int>);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty() || text.front() == '+' || (std::is_unsigned_v<Int> && text.front() == '-')) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

}  // namespace platform::settings
