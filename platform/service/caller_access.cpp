// Opening files with a caller's rights through a child process that shares the service's memory, and
// the permission check of what the service opened itself.
#include "platform/service/caller_access.h"

#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <linux/openat2.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/remoting/endpoint.h"
#include "platform/service/caller_acl.h"

namespace service {
namespace {

// A directory component that is not one: a link is ELOOP like any other link met on the way.
int NotADirectory(int directory, const char* name) {
  struct stat status {};
  const bool link = fstatat(directory, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode);
  return link ? ELOOP : ENOTDIR;
}

int OpenWithoutLinks(const char* path, int flags, mode_t mode) {
  open_how how{};
  how.flags = static_cast<std::uint64_t>(flags | O_CLOEXEC);
  how.mode = (flags & O_CREAT) != 0 ? mode : 0;
  how.resolve = RESOLVE_NO_SYMLINKS;
  const long fd = syscall(SYS_openat2, AT_FDCWD, path, &how, sizeof how);
  if (fd >= 0) return static_cast<int>(fd);
  if (errno != ENOSYS) return -errno;
  return OpenByComponents(path, flags, mode);
}

// What the opening child is given and hands back through the memory it shares with the service.
struct ChildOpen {
  const CallerIdentity* caller;
  const char* path;
  int flags;
  mode_t mode;
  int result;  // the descriptor or -errno
};

// The child's whole life: raw system calls only. It shares the service's memory and descriptor table,
// so the descriptor it opens is the service's, and it must not run the C library's identity changes,
// which would reach every thread of the service.
int OpenInChild(void* argument) {
  ChildOpen& request = *static_cast<ChildOpen*>(argument);
  const CallerIdentity& caller = *request.caller;
  if (syscall(SYS_setgroups, caller.groups.size(), caller.groups.data()) != 0 ||
      syscall(SYS_setresgid, caller.gid, caller.gid, caller.gid) != 0 ||
      syscall(SYS_setresuid, caller.uid, caller.uid, caller.uid) != 0)
    request.result = -(errno != 0 ? errno : EPERM);
  else
    request.result = OpenWithoutLinks(request.path, request.flags, request.mode);
  // Returning ends the child by the bare exit system call: nothing the service set up to run at exit
  // runs in it.
  return 0;
}

// The child's own stack, with a guard page below it.
class ChildStack {
 public:
  static constexpr std::size_t kGuard = 4096;
  static constexpr std::size_t kSize = 64 * 1024;

  ChildStack()
      : base_(mmap(nullptr, kGuard + kSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK,
                   -1, 0)) {
    if (base_ != MAP_FAILED && mprotect(base_, kGuard, PROT_NONE) != 0) {
      munmap(base_, kGuard + kSize);
      base_ = MAP_FAILED;
    }
  }
  ~ChildStack() {
    if (base_ != MAP_FAILED) munmap(base_, kGuard + kSize);
  }
  ChildStack(const ChildStack&) = delete;
  ChildStack& operator=(const ChildStack&) = delete;

  bool Usable() const { return base_ != MAP_FAILED; }
  void* Top() const { return static_cast<char*>(base_) + kGuard + kSize; }

 private:
  void* base_;
};

// A child that shares the service's memory and runs while the calling thread waits: nothing of the
// service's memory is copied, however large it has grown. Every signal stays blocked in the child, so
// no handler of the service runs on its stack.
int OpenInSharingChild(const CallerIdentity& caller, const char* path, int flags, mode_t mode) {
  ChildStack stack;
  if (!stack.Usable()) return -ENOMEM;
  ChildOpen request{&caller, path, flags, mode, -EIO};
  sigset_t all;
  sigset_t before;
  sigfillset(&all);
  pthread_sigmask(SIG_SETMASK, &all, &before);
  const pid_t child =
      clone(&OpenInChild, stack.Top(), CLONE_VM | CLONE_VFORK | CLONE_FILES | SIGCHLD, &request);
  const int cloneError = errno;
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
  if (child < 0) return -cloneError;
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return request.result;
}

}  // namespace

bool HoldsGroup(const CallerIdentity& caller, gid_t group) {
  return caller.gid == group ||
         std::find(caller.groups.begin(), caller.groups.end(), group) != caller.groups.end();
}

int OpenByComponents(const char* path, int flags, mode_t mode) {
  int directory = open(*path == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0) return -errno;
  const char* name = path;
  for (;;) {
    while (*name == '/') ++name;
    const std::size_t length = std::strcspn(name, "/");
    const char* rest = name + length;
    while (*rest == '/') ++rest;
    const bool last = *rest == '\0';
    char component[NAME_MAX + 1] = ".";
    if (length > NAME_MAX) {
      close(directory);
      return -ENAMETOOLONG;
    }
    if (length > 0) {
      std::memcpy(component, name, length);
      component[length] = '\0';
    }
    const int next = last ? openat(directory, component, flags | O_NOFOLLOW | O_CLOEXEC, mode)
                          : openat(directory, component, O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    const int error = next >= 0 ? 0 : errno == ENOTDIR && !last ? NotADirectory(directory, component) : errno;
    close(directory);
    if (next < 0) return -error;
    if (last) return next;
    directory = next;
    name = rest;
  }
}

std::optional<CallerIdentity> CurrentCallerIdentity() {
  const remoting::PeerCredentials* peer = remoting::CurrentCaller();
  if (peer == nullptr) return std::nullopt;
  return CallerIdentity{peer->uid, peer->gid, peer->groups};
}

bool CallerMay(const CallerIdentity& caller, const struct stat& status, int access, std::string_view acl) {
  if (caller.uid == 0) {
    const bool runnable = S_ISDIR(status.st_mode) || (status.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
    return (access & X_OK) == 0 || runnable;
  }
  const int wanted = access & 07;
  if (!acl.empty()) {
    const std::optional<int> granted = AclGrants(caller, status, acl, wanted);
    return granted && (*granted & wanted) == wanted;
  }
  mode_t granted = status.st_mode;
  if (status.st_uid == caller.uid)
    granted >>= 6;
  else if (HoldsGroup(caller, status.st_gid))
    granted >>= 3;
  return (static_cast<int>(granted) & wanted) == wanted;
}

bool CallerMayUse(const CallerIdentity& caller, int fd, const struct stat& status, int access) {
  if (caller.uid == 0) return CallerMay(caller, status, access);
  const std::optional<std::string> acl = AccessAclOf(fd);
  return acl && CallerMay(caller, status, access, *acl);
}

int OpenAsCaller(const std::optional<CallerIdentity>& caller, const std::string& path, int flags,
                 mode_t mode) {
  if (!caller) return OpenWithoutLinks(path.c_str(), flags, mode);
  return OpenInSharingChild(*caller, path.c_str(), flags, mode);
}

}  // namespace service
