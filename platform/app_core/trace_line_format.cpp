// Expansion of the trace line format.
#include "platform/app_core/trace_line_format.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>

namespace app_core::platform {
namespace {

// Pads with leading zeros up to `width` and never cuts a longer number: 7 with width 3 gives 007,
// 1234 with width 3 gives 1234.
void AppendNumber(std::string& line, long value, int width) {
  char digits[24];
  const int length = std::snprintf(digits, sizeof digits, "%0*ld", width, value);
  if (length > 0) line.append(digits, static_cast<std::size_t>(length));
}

// False for a character that does not name a field.
bool AppendField(std::string& line, char field, const TraceLineContext& context) {
  const std::tm& time = context.localTime;
  switch (field) {
    case 'Y':
      // tm_year counts from 1900: 124 gives 2024.
      AppendNumber(line, time.tm_year + 1900L, 4);
      return true;
    case 'm':
      // tm_mon counts from 0: January is stored as 0 and written as 01.
      AppendNumber(line, time.tm_mon + 1L, 2);
      return true;
    case 'd':
      AppendNumber(line, time.tm_mday, 2);
      return true;
    case 'H':
      AppendNumber(line, time.tm_hour, 2);
      return true;
    case 'M':
      AppendNumber(line, time.tm_min, 2);
      return true;
    case 'S':
      AppendNumber(line, time.tm_sec, 2);
      return true;
    case 'X':
      AppendNumber(line, time.tm_hour, 2);
      line += ':';
      AppendNumber(line, time.tm_min, 2);
      line += ':';
      AppendNumber(line, time.tm_sec, 2);
      line += '.';
      AppendNumber(line, context.milliseconds, 3);
      return true;
    case 'I':
      AppendNumber(line, static_cast<long>(context.threadId), 1);
      return true;
    case 'p':
      AppendNumber(line, static_cast<long>(context.processId), 1);
      return true;
    case '%':
      line += '%';
      return true;
    default:
      return false;
  }
}

}  // namespace

TraceLineContext CurrentTraceLineContext() {
  TraceLineContext context;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  localtime_r(&now.tv_sec, &context.localTime);
  // Cut, not rounded: 999999999 ns gives 999, so the value never needs a fourth digit.
  context.milliseconds = now.tv_nsec / 1000000;
  context.processId = getpid();
  context.threadId = static_cast<std::int64_t>(syscall(SYS_gettid));
  return context;
}

void AppendTraceLinePrefix(std::string& line, std::string_view format, const TraceLineContext& context) {
  for (std::size_t i = 0; i < format.size(); ++i) {
    // The length test must come before the read of the next character. AppendField does the
    // appending within the condition; when it returns false it has added nothing, so the '%' is
    // copied below and the character after it on the next round: "%q" stays "%q".
    if (format[i] == '%' && i + 1 < format.size() && AppendField(line, format[i + 1], context)) {
      // Passes the field letter. For "%%H" this consumes both percent signs, so the result is "%H"
      // and not an hour.
      ++i;
      continue;
    }
    line += format[i];
  }
}

}  // namespace app_core::platform
