// Records of the launcher log.
#include "supervisor/log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sstream>

#include <boost/program_options/options_description.hpp>

#include "quon/datetime/datetime.h"
#include "quon/result/result_codes.h"

namespace vesk::supervisor {

namespace {

// The C library reads the time zone file at its first conversion, even for UTC; the calendar
// arithmetic does not need it. Four-digit years are all it writes here.
constexpr std::time_t kFirstFourDigitYear = 0;                 // 1970-01-01 00:00:00
constexpr std::time_t kAfterLastFourDigitYear = 253402300800;  // 10000-01-01 00:00:00

void AppendTwoDigits(std::string& text, int value) {
  text.push_back(static_cast<char>('0' + value / 10));
  text.push_back(static_cast<char>('0' + value % 10));
}

// "%F %T" of a time between 1970 and 9999.
std::string FourDigitYearUtcTime(std::time_t now) {
  std::tm utc{};
  quon::datetime::ToUtcBrokenDownTime(std::int64_t{now} * quon::datetime::kTicksPerSecond, utc);
  std::string text = std::to_string(utc.tm_year + 1900);
  text.push_back('-');
  AppendTwoDigits(text, utc.tm_mon + 1);
  text.push_back('-');
  AppendTwoDigits(text, utc.tm_mday);
  text.push_back(' ');
  AppendTwoDigits(text, utc.tm_hour);
  text.push_back(':');
  AppendTwoDigits(text, utc.tm_min);
  text.push_back(':');
  AppendTwoDigits(text, utc.tm_sec);
  return text;
}

// The index of the "%N%" directive starting at `position`, or 0 when there is none.
std::size_t DirectiveIndex(std::string_view format, std::size_t& position) {
  std::size_t end = position + 1;
  if (end >= format.size() || format[end] < '1' || format[end] > '9') return 0;
  std::size_t index = 0;
  for (; end < format.size() && format[end] >= '0' && format[end] <= '9'; ++end) {
    index = index * 10 + static_cast<std::size_t>(format[end] - '0');
    if (index > 999) return 0;
  }
  if (end >= format.size() || format[end] != '%') return 0;
  position = end + 1;
  return index;
}

// One write per record keeps records of the processes sharing the log from splitting each other.
void WriteToStandardOutput(std::string_view record) {
  while (!record.empty()) {
    const ssize_t written = ::write(STDOUT_FILENO, record.data(), record.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    record.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

namespace detail {

std::string UtcTimeText(std::time_t time) {
  if (time >= kFirstFourDigitYear && time < kAfterLastFourDigitYear) return FourDigitYearUtcTime(time);
  char buffer[100] = {};
  std::tm utc{};
  if (gmtime_r(&time, &utc) != nullptr) {
    std::strftime(buffer, sizeof(buffer), "%F %T", &utc);
  }
  return buffer;
}

bool FillPlainFormat(std::string_view format, std::span<const PlainArgument> arguments, std::string& text) {
  std::size_t highest = 0;
  text.reserve(format.size() + 16 * arguments.size());
  for (std::size_t position = 0; position < format.size();) {
    const std::size_t percent = format.find('%', position);
    text.append(format.substr(position, percent - position));
    if (percent == std::string_view::npos) break;
    if (percent + 1 < format.size() && format[percent + 1] == '%') {
      text.push_back('%');
      position = percent + 2;
      continue;
    }
    position = percent;
    const std::size_t index = DirectiveIndex(format, position);
    if (index == 0 || index > arguments.size()) return false;
    const PlainArgument& argument = arguments[index - 1];
    if (argument.appendNumber != nullptr) {
      argument.appendNumber(text, argument.number);
    } else {
      text.append(argument.text);
    }
    if (index > highest) highest = index;
  }
  return highest == arguments.size();
}

}  // namespace detail

std::ostream& operator<<(std::ostream& stream, ResultCode code) {
  return stream << Format("0x%08x (%s)", static_cast<std::uint32_t>(code.value),
                          quon::ResultCodeName(code.value));
}

void LogLine(std::string_view text) {
  std::string record =
      Format("%1% launcher {pid:%2%}: ", detail::UtcTimeText(std::time(nullptr)), ::getpid());
  record.append(text);
  record.push_back('\n');
  WriteToStandardOutput(record);
}

void LogLine(const std::string& text) { LogLine(std::string_view(text)); }

void LogLine(const char* text) { LogLine(std::string_view(text != nullptr ? text : "")); }

void LogLine() { LogLine(std::string_view()); }

void LogLine(const boost::program_options::options_description& options) {
  std::ostringstream text;
  text << options;
  LogLine(text.str());
}

void LogBanner(std::string_view text, char fill) {
  const std::size_t width = text.size() < 78 ? (78 - text.size()) / 2 : 0;
  const std::string run(width, fill);
  Log("%1% %2% %3%", run, text, run);
}

}  // namespace vesk::supervisor
