// Texts built from result codes and integers into framework UTF-16 strings.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quon/base/result.h"
#include "quon/strings/string.h"

namespace quon {

struct IntegerFormat {
  std::int32_t width = 0;      // minimum number of characters
  std::int32_t base = 10;      // 2 to 36; nothing is appended for any other base
  std::int32_t alignment = 1;  // > 0 pads before the text, 0 after the sign or prefix, < 0 after the text
  std::int32_t fill = ' ';     // a UTF-16 unit; 0x10000 or more (or negative) means no padding
  bool showBase = false;       // "0x" for base 16, "0" for base 8
};

// Appends `value` by `format`: base 10 writes a sign, other bases the 32 bits unsigned. Returns the
// number of characters appended, padding included. Growth throws std::length_error or std::bad_alloc.
std::size_t AppendFormattedInteger(types::string16_t& text, const IntegerFormat& format, std::int32_t value);

// The unsigned form: `value` in `base`, whatever the format's own base says.
std::size_t AppendFormattedUnsigned(types::string16_t& text, const IntegerFormat& format, std::uint64_t value,
                                    std::int32_t base);

// "<message>: 0x<8 hex digits> (<name>)", without ": " for an empty message; the new string takes a
// new reference to the message's allocator.
types::string16_t ResultCodeDescription(const types::string16_t& message, result_t code);

}  // namespace quon
