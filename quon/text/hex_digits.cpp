// Digit value table and the hexadecimal byte reader.
#include "quon/text/hex_digits.h"

#include <array>

#include "quon/result/codes.h"

namespace quon {

namespace {

constexpr std::uint8_t kNotADigit = 0xff;

constexpr std::array<std::uint8_t, 256> MakeDigitValues() {
  std::array<std::uint8_t, 256> values{};
  values.fill(kNotADigit);
  for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<std::uint8_t>(i);
  for (int i = 0; i < 26; ++i) {
    values['A' + i] = static_cast<std::uint8_t>(10 + i);
    values['a' + i] = static_cast<std::uint8_t>(10 + i);
  }
  return values;
}

constexpr std::array<std::uint8_t, 256> kDigitValues = MakeDigitValues();

// Passes one character and answers its value, or kNotADigit when it is no hexadecimal digit.
std::uint8_t NextHexDigit(const char*& text) {
  const std::uint8_t value = HexDigitValue(*text++);
  return value > 15 ? kNotADigit : value;
}

}  // namespace

std::uint8_t HexDigitValue(char character) { return kDigitValues[static_cast<unsigned char>(character)]; }

result_t ParseHexByte(const char*& text, std::uint8_t*& out) {
  const std::uint8_t high = NextHexDigit(text);
  if (high == kNotADigit) return errNonHexSymbol;
  const std::uint8_t low = NextHexDigit(text);
  if (low == kNotADigit) return errNonHexSymbol;
  *out++ = static_cast<std::uint8_t>(high << 4 | low);
  return sOk;
}

}  // namespace quon
