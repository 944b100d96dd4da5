// Reading hexadecimal digits and byte pairs, as the GUID text reader does.
#pragma once

#include <cstdint>

#include "quon/base/result.h"

namespace quon {

// The base-36 value of a digit or letter (either case); 255 for every other byte.
std::uint8_t HexDigitValue(char character);

// Reads two hexadecimal digits at `text` into one byte at `out`, advancing both cursors. On
// errNonHexSymbol `text` stands after the character that failed and nothing is stored.
result_t ParseHexByte(const char*& text, std::uint8_t*& out);

}  // namespace quon
