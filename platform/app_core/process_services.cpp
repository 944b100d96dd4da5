// Process information from the process file system.
#include "platform/app_core/process_services.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <climits>
#include <string>

#include "platform/app_core/file_system.h"
#include "quon/encoding/conversions.h"
#include "quon/exceptions/boundaries.h"
#include "quon/result/codes.h"

namespace app_core::platform {
namespace {

std::string ProcPath(std::uint32_t pid, const char* entry) {
  return "/proc/" + std::to_string(pid) + "/" + entry;
}

// Text that is not valid UTF-8 is left out rather than guessed at.
quon::types::string16_t ToUtf16(const std::string& text) {
  quon::types::string16_t converted;
  if (QUON_FAILED(quon::DecodeUtf8ToUtf16(text.data(), text.size(), converted))) converted.clear();
  return converted;
}

// The value of "<key>:\t<value>" lines; empty when the key is missing.
std::string_view StatusField(std::string_view status, std::string_view key) {
  for (std::size_t start = 0; start < status.size();) {
    const std::size_t end = std::min(status.find('\n', start), status.size());
    std::string_view line = status.substr(start, end - start);
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ':') {
      line.remove_prefix(key.size() + 1);
      while (!line.empty() && (line.front() == '\t' || line.front() == ' ')) line.remove_prefix(1);
      return line;
    }
    start = end + 1;
  }
  return {};
}

bool FirstNumber(std::string_view text, std::uint32_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end != text.data();
}

// Field 22 of /proc/<pid>/stat; the command name before it may hold blanks and parentheses.
std::uint64_t StartTime(const std::string& stat) {
  const std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::string_view rest = std::string_view(stat).substr(close + 1);
  for (int field = 3; field < 22; ++field) {
    const std::size_t blank = rest.find(' ', 1);
    if (blank == std::string_view::npos) return 0;
    rest.remove_prefix(blank);
  }
  std::uint64_t value = 0;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  std::from_chars(rest.data(), rest.data() + rest.size(), value);
  return value;
}

std::string ExecutablePath(std::uint32_t pid) {
  char buffer[PATH_MAX] = {};
  const ssize_t length = readlink(ProcPath(pid, "exe").c_str(), buffer, sizeof buffer - 1);
  return length > 0 ? std::string(buffer, static_cast<std::size_t>(length)) : std::string();
}

std::string CommandLine(std::uint32_t pid) {
  std::string arguments = ReadWholeFile(ProcPath(pid, "cmdline")).value_or(std::string());
  while (!arguments.empty() && arguments.back() == '\0') arguments.pop_back();
  for (char& c : arguments)
    if (c == '\0') c = ' ';
  return arguments;
}

}  // namespace

bool ParseProcessStatus(std::string_view status, quon::ProcessInformationRecord& information) {
  return FirstNumber(StatusField(status, "Pid"), information.ProcessId) &&
         FirstNumber(StatusField(status, "PPid"), information.ParentProcessId) &&
         FirstNumber(StatusField(status, "Uid"), information.OwnerUserId) &&
         FirstNumber(StatusField(status, "Gid"), information.OwnerGroupId);
}

result_t ProcessInformation::GetInformation(quon::ProcessInformationRecord& information) {
  return quon::CatchAllToResult([&] {
    const std::optional<std::string> status = ReadWholeFile(ProcPath(pid_, "status"));
    quon::ProcessInformationRecord filled;
    if (!status || !ParseProcessStatus(*status, filled)) return quon::errNotFound;
    filled.Name = ToUtf16(std::string(StatusField(*status, "Name")));
    filled.StartTime = StartTime(ReadWholeFile(ProcPath(pid_, "stat")).value_or(std::string()));
    filled.ExecutablePath = ToUtf16(ExecutablePath(pid_));
    filled.CommandLine = ToUtf16(CommandLine(pid_));
    information = std::move(filled);
    return quon::sOk;
  });
}

result_t ProcessManager::GetInformation(std::uint32_t pid, quon::IProcessInformation** process) {
  if (!process) return quon::errInvalidArgument;
  *process = nullptr;
  return quon::CatchAllToResult([&] {
    struct stat status {};
    if (pid == 0 || stat(("/proc/" + std::to_string(pid)).c_str(), &status) != 0) return quon::errNotFound;
    quon::objptr_t<quon::IProcessInformation> created(new ProcessInformation(pid));
    *process = created.Detach();
    return quon::sOk;
  });
}

}  // namespace app_core::platform
