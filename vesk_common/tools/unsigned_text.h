// Reads an unsigned integer from a whole text the strict way command values and filter operands are
// read: one optional sign, decimal digits, nothing else.
#pragma once

#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace vesk::tools {

// A leading '-' negates modulo 2^N, so "-1" is the largest value; a value beyond the type, an empty
// text, a lone sign or any other character gives no number.
template <class Unsigned>
std::optional<Unsigned> ParseUnsignedText(std::string_view text) {
  static_assert(std::is_unsigned_v<Unsigned>);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  constexpr Unsigned kMax = std::numeric_limits<Unsigned>::max();
  Unsigned value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<Unsigned>(c - '0');
    if (value > (kMax - digit) / 10) return std::nullopt;
    value = static_cast<Unsigned>(value * 10 + digit);
  }
  return negative ? static_cast<Unsigned>(Unsigned{0} - value) : value;
}

}  // namespace vesk::tools
