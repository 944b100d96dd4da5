// The exclusive lock that the commands changing the install state (install, uninstall, start) hold
// for their whole run, so that no two of them read and change the install-state links at once.
#pragma once

#include "supervisor/product_paths.h"

namespace vesk::supervisor {

class InstallStateLock {
 public:
  // Takes the lock on `file` (created when missing), waiting as long as another process holds it;
  // takes none when the file's directory does not exist. Throws std::system_error "Can't lock <file>"
  // when the file cannot be opened or locked.
  explicit InstallStateLock(const Path& file);
  ~InstallStateLock();

  InstallStateLock(const InstallStateLock&) = delete;
  InstallStateLock& operator=(const InstallStateLock&) = delete;

 private:
  int descriptor_ = -1;
};

}  // namespace vesk::supervisor
