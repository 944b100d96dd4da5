// The watchdog server's pid file, read and written under an exclusive flock as the launcher reads it.
#pragma once

#include <sys/types.h>

#include <string>

namespace watchdog {

class LockedPidFile {
 public:
  // Opens (creating it if asked to) and locks the file; throws std::system_error on failure.
  LockedPidFile(const std::string& path, bool create);
  ~LockedPidFile();
  LockedPidFile(const LockedPidFile&) = delete;
  LockedPidFile& operator=(const LockedPidFile&) = delete;

  // The pid the file names, 0 when it names none.
  pid_t Read() const;
  void Write(pid_t pid);
  void Remove();

 private:
  std::string path_;
  int fd_ = -1;
};

// True when `pid` is alive and runs the same executable file as this process, so a stale file that
// names a recycled pid of another program does not count as a running instance.
bool IsRunningInstance(pid_t pid);

// Removes the pid file when it still names this process.
void RemoveOwnPidFile(const std::string& path);

}  // namespace watchdog
