// The framework's 16-byte identifier, held in the order its text form writes the bytes.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace quon {

struct guid_t {
  std::array<std::uint8_t, 16> bytes{};

  guid_t() = default;
  explicit guid_t(const std::array<std::uint8_t, 16>& value) : bytes(value) {}
  // 8-4-4-4-12 hexadecimal digits of either case, optionally within braces;
  // anything else throws std::runtime_error "Bad guid syntax".
  explicit guid_t(std::string_view text);

  // Lower-case 8-4-4-4-12 form without braces.
  std::string ToString() const;

  // std::array compares its bytes as unsigned values from the first on.
  friend bool operator==(const guid_t&, const guid_t&) = default;
  friend std::strong_ordering operator<=>(const guid_t&, const guid_t&) = default;
};

static_assert(sizeof(guid_t) == 16);

}  // namespace quon
