// Records of the launcher log: one line per record, stamped with the UTC time and the process id, written
// to descriptor 1 (the log once the launcher is set up), with positional formatting for their texts.
#pragma once

#include <array>
#include <charconv>
#include <ctime>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include <boost/format.hpp>

#include "quon/base/result.h"

namespace boost::program_options {
class options_description;
}

namespace vesk::supervisor {

// A result code as the log shows it: "0x8000004b (Unspecified error)". Wrap codes in it for Format, which
// would otherwise print them as plain integers.
struct ResultCode {
  result_t value;
};

std::ostream& operator<<(std::ostream& stream, ResultCode code);

// Writes "<YYYY-MM-DD hh:mm:ss> launcher {pid:<pid>}: <text>" and a newline in one write to descriptor 1.
// A failed write is dropped: there is nowhere else to report it.
void LogLine(std::string_view text);
void LogLine(const std::string& text);
void LogLine(const char* text);
void LogLine();
void LogLine(const boost::program_options::options_description& options);

namespace detail {

// "%F %T" of the UTC reading of `time`, empty when the C library cannot convert it.
std::string UtcTimeText(std::time_t time);

// Arguments that the formatting stream renders without any state of its own: texts as they are,
// integers in decimal (the stream's locale is always the classic one), bool as 1 or 0.
template <typename T>
inline constexpr bool kPlainText = std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
                                   std::is_same_v<T, const char*> || std::is_same_v<T, char*>;
template <typename T>
inline constexpr bool kPlainNumber =
    std::is_integral_v<T> && !std::is_same_v<T, char> && !std::is_same_v<T, signed char> &&
    !std::is_same_v<T, unsigned char> && !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
    !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;
template <typename T>
inline constexpr bool kPlainArgument = kPlainText<std::decay_t<T>> || kPlainNumber<std::decay_t<T>>;

// One argument: a text, or a number and how to append it.
struct PlainArgument {
  std::string_view text;
  const void* number = nullptr;
  void (*appendNumber)(std::string& text, const void* number) = nullptr;
};

template <typename T>
void AppendNumber(std::string& text, const void* number) {
  const T value = *static_cast<const T*>(number);
  if constexpr (std::is_same_v<T, bool>) {
    text.push_back(value ? '1' : '0');
  } else {
    char digits[24];
    text.append(digits, std::to_chars(digits, digits + sizeof(digits), value).ptr);
  }
}

template <typename T>
PlainArgument MakePlainArgument(const T& value) {
  if constexpr (kPlainText<std::decay_t<T>>) {
    return {std::string_view(value)};
  } else {
    return {{}, &value, &AppendNumber<T>};
  }
}

template <typename T>
bool IsNullText(const T& value) {
  if constexpr (std::is_pointer_v<T>) {
    return value == nullptr;
  } else {
    return false;
  }
}

// Fills a format made of "%N%" and "%%" alone, where N runs up to exactly the number of arguments. Any
// other format is left to boost::format, which renders or refuses it (false, `text` unspecified).
bool FillPlainFormat(std::string_view format, std::span<const PlainArgument> arguments, std::string& text);

}  // namespace detail

// Fills the positional "%1%", "%2%"... of `format`: strings as they are, integers in decimal, bool as 1 or 0,
// paths quoted (the path's own stream form), ResultCode as above. A format that does not fit the arguments
// throws boost::io::format_error.
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  if constexpr ((detail::kPlainArgument<Args> && ...)) {
    if (!(detail::IsNullText(args) || ...)) {
      const std::array<detail::PlainArgument, sizeof...(Args)> arguments{detail::MakePlainArgument(args)...};
      std::string text;
      if (detail::FillPlainFormat(format, arguments, text)) return text;
    }
  }
  boost::format formatter{std::string(format)};
  static_cast<void>((formatter % ... % args));
  return formatter.str();
}

template <typename... Args>
void Log(std::string_view format, const Args&... args) {
  LogLine(Format(format, args...));
}

// Logs `text` centred between two runs of `fill`, each (78 - length) / 2 long, never negative.
void LogBanner(std::string_view text, char fill);

}  // namespace vesk::supervisor
