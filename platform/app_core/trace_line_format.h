// The prefix of every trace line, expanded from the line format of the process parameters.
//   %Y year (4 digits)  %m month  %d day  %H hour  %M minute  %S second (2 digits each, local time)
//   %X time as HH:MM:SS.mmm   %I thread id   %p process id   %% a single '%'
// Any other character, and an unknown or unfinished sequence, is copied as it stands.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

namespace app_core::platform {

struct TraceLineContext {
  std::tm localTime{};
  long milliseconds = 0;
  std::int64_t processId = 0;
  std::int64_t threadId = 0;
};

// The context of a line written now by the calling thread.
TraceLineContext CurrentTraceLineContext();

void AppendTraceLinePrefix(std::string& line, std::string_view format, const TraceLineContext& context);

}  // namespace app_core::platform
