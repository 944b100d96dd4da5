// Records of the launcher log: one line per record, stamped with the UTC time and the process id, written
// to descriptor 1 (the log once the launcher is set up), with positional formatting for their texts.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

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

// Fills the positional "%1%", "%2%"... of `format`: strings as they are, integers in decimal, bool as 1 or 0,
// paths quoted (the path's own stream form), ResultCode as above. A format that does not fit the arguments
// throws boost::io::format_error.
template <typename... Args>
std::string Format(std::string_view format, const Args&... args) {
  boost::format formatter{std::string(format)};
  (formatter % ... % args);
  return formatter.str();
}

template <typename... Args>
void Log(std::string_view format, const Args&... args) {
  LogLine(Format(format, args...));
}

// Logs `text` centred between two runs of `fill`, each (78 - length) / 2 long, never negative.
void LogBanner(std::string_view text, char fill);

}  // namespace vesk::supervisor
