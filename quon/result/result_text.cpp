// Integer formatting and result code descriptions in UTF-16.
#include "quon/result/result_text.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "quon/result/digits.h"
#include "quon/result/result_codes.h"

namespace quon {

namespace {

using types::string16_t;

// Widens ASCII text (digits, prefixes, names) into `text`.
void AppendAscii(string16_t& text, std::string_view ascii) {
  // Text is widened in pieces of up to 64 units on the stack, so the only storage that grows is
  // that of `text`. A text of 100 characters takes two rounds, 64 and 36.
  std::array<char16_t, 64> wide;
  while (!ascii.empty()) {
    const std::size_t count = std::min(ascii.size(), wide.size());
    // Going through unsigned char keeps a byte of 0x80 or more from being sign-extended into a
    // unit such as 0xff80.
    for (std::size_t i = 0; i < count; ++i) wide[i] = static_cast<unsigned char>(ascii[i]);
    text.append(wide.data(), count);
    ascii.remove_prefix(count);
  }
}

void AppendFill(string16_t& text, std::size_t count, char16_t fill) {
  if (count != 0) text.resize(text.size() + count, fill);
}

std::size_t AppendNumber(string16_t& text, const IntegerFormat& format, std::string_view sign,
                         std::uint64_t magnitude, std::int32_t base) {
  // Must come before FormatDigits, which divides by the base and indexes a table of 36 digits
  // without checking.
  if (base < 2 || base > 36) return 0;
  std::string_view prefix = sign;
  // A base prefix replaces the sign. No sign is lost, because "-" is passed only together with
  // base 10.
  if (format.showBase && base == 16) prefix = "0x";
  if (format.showBase && base == 8) prefix = "0";
  DigitBuffer room;
  const std::string_view digits = FormatDigits(magnitude, static_cast<unsigned>(base), room);
  const std::size_t length = prefix.size() + digits.size();
  // A negative fill becomes a huge unsigned value and turns padding off. The width is tested for
  // being positive before its cast, as a negative one would otherwise look enormous.
  const bool pads = static_cast<std::uint32_t>(format.fill) < 0x10000 && format.width > 0 &&
                    static_cast<std::size_t>(format.width) > length;
  const std::size_t padding = pads ? format.width - length : 0;
  const auto fill = static_cast<char16_t>(format.fill);
  // Exactly one of the three places pads. With width 6, fill '0' and the value -42, alignment 1
  // gives "000-42", 0 gives "-00042" and -1 gives "-42000".
  if (format.alignment > 0) AppendFill(text, padding, fill);
  AppendAscii(text, prefix);
  if (format.alignment == 0) AppendFill(text, padding, fill);
  AppendAscii(text, digits);
  if (format.alignment < 0) AppendFill(text, padding, fill);
  return length + padding;
}

}  // namespace

std::size_t AppendFormattedInteger(string16_t& text, const IntegerFormat& format, std::int32_t value) {
  const auto bits = static_cast<std::uint32_t>(value);
  // Negating in unsigned arithmetic avoids signed overflow for the smallest value: -2147483648
  // yields the magnitude 2147483648.
  if (format.base == 10 && value < 0) return AppendNumber(text, format, "-", 0u - bits, 10);
  return AppendNumber(text, format, {}, bits, format.base);
}

std::size_t AppendFormattedUnsigned(string16_t& text, const IntegerFormat& format, std::uint64_t value,
                                    std::int32_t base) {
  return AppendNumber(text, format, {}, value, base);
}

string16_t ResultCodeDescription(const string16_t& message, result_t code) {
  string16_t description(message);
  if (!message.empty()) AppendAscii(description, ": ");
  AppendAscii(description, "0x");
  // Eight digits, padded in front with '0'. The "0x" is written separately because showBase would
  // count it within the width and put the zeros before it. errFileNotFound with the message "Open"
  // gives "Open: 0x80010102 (File not found)".
  const IntegerFormat hexDigits{8, 16, 1, '0', false};
  AppendFormattedUnsigned(description, hexDigits, static_cast<std::uint32_t>(code), 16);
  AppendAscii(description, " (");
  AppendAscii(description, ResultCodeName(code));
  AppendAscii(description, ")");
  return description;
}

}  // namespace quon
