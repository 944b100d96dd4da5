// Filling a catalogue text's positional directives ("%1$s", "%2$x", "%%") with arguments. A failure
// gives the unusable-format marker instead of an exception, so that an error report cannot fail.
#pragma once

#include <cstdint>
#include <string>

#include <boost/format.hpp>

#include "localization/localization.h"
#include "localization/markers.h"

namespace vesk {

// How an argument of type T is fed to the format; specialise it for argument kinds that the stream
// does not write the intended way.
template <class T>
struct FormatArgument {
  static void Apply(boost::format& format, const T& value) { format % value; }
};

// `text` filled with `args` in order. Arguments beyond the directives are dropped; too few arguments,
// a malformed directive or a stream failure give the unusable-format marker.
template <class... Args>
std::string FormatMessageText(const std::string& text, const Args&... args) {
  try {
    boost::format format;
    format.exceptions(boost::io::all_error_bits & ~boost::io::too_many_args_bit);
    format.parse(text);
    (FormatArgument<Args>::Apply(format, args), ...);
    return format.str();
  } catch (...) {
    return localization::kUnusableFormatMarker;
  }
}

// Message `id` in plural form `form` of the current language, filled with `args`.
template <class... Args>
std::string FormatMessage(Msg id, std::uint32_t form, const Args&... args) {
  return FormatMessageText(TranslationInnards::Tr(id, form), args...);
}

}  // namespace vesk
