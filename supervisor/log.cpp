// Records of the launcher log.
#include "supervisor/log.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <sstream>

#include <boost/program_options/options_description.hpp>

#include "quon/result/result_codes.h"

namespace vesk::supervisor {

namespace {

std::string CurrentUtcTime() {
  char buffer[100] = {};
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  if (gmtime_r(&now, &utc) != nullptr) {
    std::strftime(buffer, sizeof(buffer), "%F %T", &utc);
  }
  return buffer;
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

std::ostream& operator<<(std::ostream& stream, ResultCode code) {
  return stream << Format("0x%08x (%s)", static_cast<std::uint32_t>(code.value),
                          quon::ResultCodeName(code.value));
}

void LogLine(std::string_view text) {
  std::string record = Format("%1% launcher {pid:%2%}: ", CurrentUtcTime(), ::getpid());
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
