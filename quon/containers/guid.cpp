// Text form of the framework identifier: parsing and formatting.
#include "quon/containers/guid.h"

#include <stdexcept>

#include "quon/text/hex_digits.h"

namespace quon {

namespace {

// 32 hexadecimal digits and four dashes.
constexpr std::size_t kTextLength = 36;

bool IsDashPosition(std::size_t index) { return index == 8 || index == 13 || index == 18 || index == 23; }

[[noreturn]] void ThrowBadSyntax() { throw std::runtime_error("Bad guid syntax"); }

// Returns a view into the caller's text without copying. With 38 characters both braces must be
// present; a lone brace gives 37 and fails on length.
std::string_view Unbraced(std::string_view text) {
  if (text.size() == kTextLength) return text;
  if (text.size() == kTextLength + 2 && text.front() == '{' && text.back() == '}')
    return text.substr(1, kTextLength);
  ThrowBadSyntax();
}

}  // namespace

guid_t::guid_t(std::string_view text) {
  const std::string_view digits = Unbraced(text);
  const char* cursor = digits.data();
  const char* const end = cursor + kTextLength;
  std::uint8_t* out = bytes.data();
  // ParseHexByte has to advance both cursor and out, as nothing else moves them for digits. Digit
  // groups have even lengths, so pairs stop exactly at 8, 13, 18, 23 and finally at end; a
  // misplaced dash fails as a digit.
  while (cursor != end) {
    if (IsDashPosition(static_cast<std::size_t>(cursor - digits.data()))) {
      if (*cursor++ != '-') ThrowBadSyntax();
    } else if (!QUON_SUCCEEDED(ParseHexByte(cursor, out))) {
      ThrowBadSyntax();
    }
  }
}

std::string guid_t::ToString() const {
  constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(kTextLength);
  for (std::size_t byte = 0; byte < bytes.size(); ++byte) {
    // The length written so far is the index of the next character: after four bytes it is 8, so a
    // dash goes in before the fifth.
    if (IsDashPosition(text.size())) text += '-';
    text += kDigits[bytes[byte] >> 4];
    text += kDigits[bytes[byte] & 0xf];
  }
  return text;
}

}  // namespace quon
