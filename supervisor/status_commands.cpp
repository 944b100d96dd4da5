// The running test of the product (its watchdog server named by the pid file) and the status and stop
// commands built on it.
#include "supervisor/status_commands.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <iterator>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include <boost/algorithm/hex.hpp>
#include <boost/filesystem/operations.hpp>

#include "supervisor/arguments.h"
#include "supervisor/commands.h"
#include "supervisor/launcher.h"
#include "supervisor/log.h"

namespace vesk::supervisor {

namespace {

// The largest pid file that can hold a process identifier.
constexpr off_t kMaxPidFileSize = 9;

std::system_error SystemError(int error) { return std::system_error(error, std::system_category()); }

std::system_error SystemError(int error, const std::string& text) {
  return std::system_error(error, std::system_category(), text);
}

void LogNotRunning(const std::string& reason) { Log("Product not running (%1%)", reason); }

// Holds the pid file open and locked; every way out unlocks and closes it.
class LockedPidFile {
 public:
  explicit LockedPidFile(int descriptor) : descriptor_(descriptor) {}
  ~LockedPidFile() {
    if (locked_) flock(descriptor_, LOCK_UN);
    close(descriptor_);
  }
  LockedPidFile(const LockedPidFile&) = delete;
  LockedPidFile& operator=(const LockedPidFile&) = delete;

  // Waits for the exclusive lock as long as another process holds it.
  bool Lock() {
    int result;
    do result = flock(descriptor_, LOCK_EX);
    while (result != 0 && errno == EINTR);
    locked_ = result == 0;
    return locked_;
  }

  int Descriptor() const { return descriptor_; }

 private:
  int descriptor_;
  bool locked_ = false;
};

// The whole file of `size` bytes; bytes a short read leaves out stay 0.
std::string ReadContent(const LockedPidFile& file, const Path& pidFile, off_t size) {
  if (lseek(file.Descriptor(), 0, SEEK_SET) != 0) {
    const int error = errno;
    VELT_LAUNCHER_THROW(SystemError(error, Format("Can't lseek pid-file %1%", pidFile)));
  }
  std::string content(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t count = read(file.Descriptor(), content.data() + done, content.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) {
      const int error = errno;
      VELT_LAUNCHER_THROW(SystemError(error, Format("Can't read pid-file %1%", pidFile)));
    }
    if (count == 0) break;
    done += static_cast<std::size_t>(count);
  }
  return content;
}

// An optional sign and at least one digit; whatever follows the digits is ignored.
std::optional<std::int32_t> ParsePid(const std::string& content) {
  std::size_t position = 0;
  const bool negative = !content.empty() && content[0] == '-';
  if (!content.empty() && (content[0] == '-' || content[0] == '+')) ++position;
  const std::size_t firstDigit = position;
  std::int64_t value = 0;
  for (; position < content.size() && content[position] >= '0' && content[position] <= '9'; ++position) {
    value = value * 10 + (content[position] - '0');
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  if (position == firstDigit) return std::nullopt;
  if (negative) value = -value;
  if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

std::string HexText(const std::string& content) {
  std::string text;
  boost::algorithm::hex(content.begin(), content.end(), std::back_inserter(text));
  return text;
}

// Same file when both exist and share device and inode; an error counts as different.
bool IsSameFile(const Path& left, const Path& right) {
  boost::system::error_code error;
  return boost::filesystem::equivalent(left, right, error) && !error;
}

// The pid of the package's watchdog server named by the locked pid file, or nothing after logging why
// the product does not run.
std::optional<std::int32_t> FindWatchdogServer(LockedPidFile& file, const Path& pidFile,
                                               const Path& wdserverExecutable, pid_t* pid) {
  if (!file.Lock()) {
    const int error = errno;
    VELT_LAUNCHER_THROW(SystemError(error, Format("Lock of pid-file %1% failed", pidFile)));
  }
  struct stat status {};
  if (fstat(file.Descriptor(), &status) != 0) {
    const int error = errno;
    VELT_LAUNCHER_THROW(SystemError(error, "fstat syscall failed"));
  }
  if (status.st_size == 0) {
    LogNotRunning(Format("Pid-file %1% is empty", pidFile));
    return std::nullopt;
  }
  if (status.st_size > kMaxPidFileSize) {
    VELT_LAUNCHER_THROW(std::logic_error(
        Format("Pid-file %1% has unexpected size %2%", pidFile, static_cast<long long>(status.st_size))));
  }
  const std::string content = ReadContent(file, pidFile, status.st_size);
  const std::optional<std::int32_t> value = ParsePid(content);
  if (!value) {
    LogNotRunning(Format("Pid-file %1% has wrong content '%2%'", pidFile, HexText(content)));
    return std::nullopt;
  }
  if (pid != nullptr) *pid = *value;

  Path executable;
  const boost::system::error_code error = GetProcessExecutable(*value, executable);
  if (error) {
    LogNotRunning(Format("Access to process with pid %1% failed. Reason: %2%", *value, error.message()));
    return std::nullopt;
  }
  if (!IsSameFile(executable, wdserverExecutable)) {
    LogNotRunning(Format("%1% != %2%, PID: %3%", wdserverExecutable, executable, *value));
    return std::nullopt;
  }
  return value;
}

void SleepOneTick() {
  timespec remaining{0, 100'000'000};
  while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
  }
}

}  // namespace

namespace detail {

bool IsPatchRunning(const Path& pidFile, const Path& wdserverExecutable, pid_t* pid) {
  const int descriptor = open(pidFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    const int error = errno;
    if (error != ENOENT) VELT_LAUNCHER_THROW(SystemError(error));
    LogNotRunning(Format("Can't open %1% file. Reason: %2%", pidFile, std::system_category().message(error)));
    return false;
  }
  std::int32_t running = 0;
  {
    LockedPidFile file(descriptor);
    const std::optional<std::int32_t> found = FindWatchdogServer(file, pidFile, wdserverExecutable, pid);
    if (!found) return false;
    running = *found;
  }
  Log("Product running (PID:%1%)", running);
  return true;
}

void TerminateAndWait(pid_t pid) {
  // kill() with 0 or a negative pid would reach whole process groups.
  if (pid <= 0) VELT_LAUNCHER_THROW(std::invalid_argument(Format("Invalid pid %1%", pid)));
  if (kill(pid, SIGTERM) != 0 && errno != ESRCH) {
    const int error = errno;
    VELT_LAUNCHER_THROW(SystemError(error));
  }
  while (kill(pid, 0) == 0) SleepOneTick();
  if (errno != ESRCH) {
    const int error = errno;
    VELT_LAUNCHER_THROW(SystemError(error));
  }
}

}  // namespace detail

bool Launcher::IsPatchRunning(const ProductPaths& productPaths, const PatchPaths& patchPaths,
                              pid_t* pid) const {
  // WdserverPidFile does not depend on the product; it is the fixed pid file unless the paths were
  // made for a test root.
  return detail::IsPatchRunning(productPaths.WdserverPidFile(), patchPaths.WdserverExecutable(), pid);
}

StatusCommand::StatusCommand(const Launcher& launcher, const Arguments& arguments)
    : launcher(launcher), arguments(arguments) {}

int StatusCommand::operator()() {
  LogBanner(arguments.GetCommandLine(), '=');
  const ProductPaths paths = launcher.GetProductPaths();
  return launcher.IsPatchRunning(paths, paths.InstallCurrent(), nullptr) ? 0 : 3;
}

StopCommand::StopCommand(const Launcher& launcher, const Arguments& arguments)
    : launcher(launcher), arguments(arguments) {}

int StopCommand::operator()() {
  LogBanner(arguments.GetCommandLine(), '=');
  const ProductPaths paths = launcher.GetProductPaths();
  pid_t pid = 0;
  if (!launcher.IsPatchRunning(paths, paths.InstallCurrent(), &pid)) {
    LogLine("Product already stopped");
    return 2;
  }
  LogLine("Stopping product...");
  detail::TerminateAndWait(pid);
  LogLine("Product stopped");
  return 0;
}

}  // namespace vesk::supervisor
