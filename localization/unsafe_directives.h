// Format directives that boost::format cannot take safely. Its parser reads the numbers of a directive
// (argument position, width, precision) into an int without a bound, and it sizes its table of
// directives by a first pass that takes a '%' used as a tabulation's fill character for the start of
// an escaped "%%", so the directive after it is written past the table's end. A text with either is
// refused before it is used.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vesk::localization {

// No message has more than a handful of arguments or needs a wider field.
inline constexpr unsigned kLargestDirectiveNumber = 9999;

struct UnsafeDirective {
  std::string text;    // as written, up to where the fault shows
  std::string reason;  // "a number above 9999", "'%' as its fill character"
};

// The first unsafe directive of `text`, found as boost::format's parser finds directives; none when
// every directive is safe.
std::optional<UnsafeDirective> FindUnsafeDirective(std::string_view text);

}  // namespace vesk::localization
