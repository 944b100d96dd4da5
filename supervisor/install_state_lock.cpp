// The install-state lock: flock on a file of the data directory.
#include "supervisor/install_state_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "supervisor/commands.h"
#include "supervisor/log.h"

namespace vesk::supervisor {
namespace {

[[noreturn]] void ThrowLockFailure(const Path& file, int error) {
  VELT_LAUNCHER_THROW(std::system_error(error, std::system_category(), Format("Can't lock %1%", file)));
}

int LockWaiting(int descriptor, int operation) {
  int result;
  do result = flock(descriptor, operation);
  while (result != 0 && errno == EINTR);
  return result;
}

}  // namespace

// Close-on-exec: neither the programs the launcher runs nor a launcher it executes keep the lock; the
// executed launcher takes it anew.
InstallStateLock::InstallStateLock(const Path& file) {
  descriptor_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  // Without the data directory there are no install-state links to change, and nothing creates them
  // there: the command goes on, for what it does outside them.
  if (descriptor_ < 0 && errno == ENOENT) return;
  if (descriptor_ < 0) ThrowLockFailure(file, errno);
  if (LockWaiting(descriptor_, LOCK_EX | LOCK_NB) == 0) return;
  if (errno == EWOULDBLOCK) {
    Log("Waiting for %1%: another launcher changes the install state ...", file);
    if (LockWaiting(descriptor_, LOCK_EX) == 0) return;
  }
  const int error = errno;
  close(descriptor_);
  ThrowLockFailure(file, error);
}

InstallStateLock::~InstallStateLock() {
  if (descriptor_ >= 0) close(descriptor_);
}

}  // namespace vesk::supervisor
