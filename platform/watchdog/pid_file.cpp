// The watchdog server's pid file, read and written under an exclusive flock as the launcher reads it.
#include "platform/watchdog/pid_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

namespace watchdog {
namespace {

// Guards the watchdog's pid file with an exclusive lock held for the lifetime of a LockedPidFile
// object, so a caller can read the pid, decide and then write or remove the file without another
// lock holder stepping in between. IsRunningInstance judges whether a pid found there belongs to
// another process of the same executable. RemoveOwnPidFile combines the lock, the comparison and
// the removal.
[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

bool SameFile(const std::string& left, const std::string& right) {
  struct stat a {
  }, b{};
  // A failed stat, as on the /proc entry of a process that has gone, counts as a different file.
  return stat(left.c_str(), &a) == 0 && stat(right.c_str(), &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

}  // namespace

LockedPidFile::LockedPidFile(const std::string& path, bool create) : path_(path) {
  fd_ = open(path.c_str(), O_RDWR | O_CLOEXEC | (create ? O_CREAT : 0), 0644);
  if (fd_ < 0) ThrowErrno("open " + path);
  while (flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      // The destructor does not run when the constructor throws, so the descriptor is closed here,
      // with errno kept for the message.
      const int error = errno;
      close(fd_);
      errno = error;
      ThrowErrno("lock " + path);
    }
  }
}

LockedPidFile::~LockedPidFile() {
  if (fd_ >= 0) close(fd_);  // also releases the lock
}

pid_t LockedPidFile::Read() const {
  char text[16] = {};
  const ssize_t size = pread(fd_, text, sizeof text - 1, 0);
  if (size <= 0) return 0;
  // Parsing stops at the newline, so a file holding 1234 and a line end gives 1234; text without
  // digits gives 0.
  const long value = std::strtol(text, nullptr, 10);
  return value > 0 && value <= 0x7fffffff ? static_cast<pid_t>(value) : 0;
}

void LockedPidFile::Write(pid_t pid) {
  const std::string text = std::to_string(pid) + "\n";
  // Without the cut, writing 99 over 12345 would leave old digits after the new line.
  if (ftruncate(fd_, 0) != 0) ThrowErrno("truncate " + path_);
  if (pwrite(fd_, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size()))
    ThrowErrno("write " + path_);
}

void LockedPidFile::Remove() {
  if (unlink(path_.c_str()) != 0 && errno != ENOENT) ThrowErrno("remove " + path_);
}

bool IsRunningInstance(pid_t pid) {
  return pid > 0 && pid != getpid() && SameFile("/proc/" + std::to_string(pid) + "/exe", "/proc/self/exe");
}

void RemoveOwnPidFile(const std::string& path) {
  if (path.empty()) return;
  try {
    LockedPidFile file(path, false);
    // The comparison is made under the lock, so a file that already names another instance stays.
    if (file.Read() == getpid()) file.Remove();
  } catch (const std::system_error&) {
    // Leaving a file behind is harmless: its pid no longer names a running instance.
  }
}

}  // namespace watchdog
