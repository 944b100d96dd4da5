// The numbers in a text's format directives (argument position, width, precision). boost::format
// reads them into an int without a bound, so a text with a huge one is refused before it is used.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vesk::localization {

// No message has more than a handful of arguments or needs a wider field.
inline constexpr unsigned kLargestDirectiveNumber = 9999;

// The first directive of `text` that holds a number above kLargestDirectiveNumber, as written; none
// when every directive stays within it. Directives are found as boost::format finds them.
std::optional<std::string> OversizedDirective(std::string_view text);

}  // namespace vesk::localization
