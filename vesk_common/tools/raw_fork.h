// Process creation without the C library's fork handlers.
#pragma once

namespace vesk::tools {

// The clone system call with SIGCHLD as its only flag and no new stack: fork semantics without running
// the handlers registered in the process. The child's id in the parent, 0 in the child, -1 with errno.
int RawFork() noexcept;

}  // namespace vesk::tools
