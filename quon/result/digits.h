// Digits of an unsigned number in any base from 2 to 36, written into a small array of the caller's.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace quon {

// Room for the digits of any 64-bit number in base 2.
using DigitBuffer = std::array<char, 64>;

// Lower-case digits, most significant first; zero is "0". The view points into `room`.
inline std::string_view FormatDigits(std::uint64_t value, unsigned base, DigitBuffer& room) {
  constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::size_t start = room.size();
  do {
    room[--start] = kDigits[value % base];
    value /= base;
  } while (value != 0);
  return {room.data() + start, room.size() - start};
}

}  // namespace quon
