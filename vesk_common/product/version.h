// The product's version, in the forms the programs show it.
#pragma once

#include <cstddef>
#include <string_view>

namespace vesk::product {

inline constexpr char kVersion[] = "11.3.0.3";

namespace detail {
// The length of the version's first `parts` dot-separated parts.
constexpr std::size_t LengthOfParts(std::size_t parts) {
  std::size_t dots = 0;
  for (std::size_t at = 0; kVersion[at] != '\0'; ++at)
    if (kVersion[at] == '.' && ++dots == parts) return at;
  return sizeof(kVersion) - 1;
}
}  // namespace detail

// velt-control's title shows the version without its build number.
inline constexpr std::string_view kReleaseVersion = std::string_view(kVersion, detail::LengthOfParts(3));
// The product line, as the product service names the product.
inline constexpr std::string_view kProductLine = std::string_view(kVersion, detail::LengthOfParts(2));

static_assert(kReleaseVersion == "11.3.0" && kProductLine == "11.3");

}  // namespace vesk::product
