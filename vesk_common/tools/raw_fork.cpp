// Process creation without the C library's fork handlers.
#include "vesk_common/tools/raw_fork.h"

#include <sys/syscall.h>
#include <unistd.h>

#include <csignal>

namespace vesk::tools {

int RawFork() noexcept {
  return static_cast<int>(syscall(SYS_clone, SIGCHLD, nullptr, nullptr, nullptr, nullptr));
}

}  // namespace vesk::tools
