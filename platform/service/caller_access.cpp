// Opening files with a caller's rights through a child process that passes the descriptor back, and
// the permission check of what the service opened itself.
#include "platform/service/caller_access.h"

#include <fcntl.h>
#include <grp.h>
#include <limits.h>
#include <linux/openat2.h>
#include <sys/socket.h>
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

// The child's whole life: only system calls, since the service has threads. Sends errno, and the
// descriptor on success.
[[noreturn]] void OpenInChild(int channel, const CallerIdentity& caller, const char* path, int flags,
                              mode_t mode) {
  int error = 0;
  int fd = -1;
  if (setgroups(caller.groups.size(), caller.groups.data()) != 0 ||
      setresgid(caller.gid, caller.gid, caller.gid) != 0 ||
      setresuid(caller.uid, caller.uid, caller.uid) != 0)
    error = errno != 0 ? errno : EPERM;
  else if ((fd = OpenWithoutLinks(path, flags, mode)) < 0)
    error = -fd;
  char control[CMSG_SPACE(sizeof(int))] = {};
  iovec data{&error, sizeof error};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  if (fd >= 0) {
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &fd, sizeof fd);
  }
  _exit(sendmsg(channel, &message, MSG_NOSIGNAL) < 0 ? 1 : 0);
}

int ReceiveDescriptor(int channel) {
  int error = EIO;
  char control[CMSG_SPACE(sizeof(int))] = {};
  iovec data{&error, sizeof error};
  msghdr message{};
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  ssize_t got;
  do got = recvmsg(channel, &message, MSG_CMSG_CLOEXEC);
  while (got < 0 && errno == EINTR);
  if (got != static_cast<ssize_t>(sizeof error)) return -EIO;
  const cmsghdr* header = CMSG_FIRSTHDR(&message);
  if (header != nullptr && header->cmsg_level == SOL_SOCKET && header->cmsg_type == SCM_RIGHTS) {
    int fd = -1;
    std::memcpy(&fd, CMSG_DATA(header), sizeof fd);
    if (error == 0) return fd;
    close(fd);
  }
  return -(error != 0 ? error : EIO);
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
  int channel[2];
  if (socketpair(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0, channel) != 0) return -errno;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    OpenInChild(channel[1], *caller, path.c_str(), flags, mode);
  }
  close(channel[1]);
  const int result = child < 0 ? -errno : ReceiveDescriptor(channel[0]);
  close(channel[0]);
  if (child > 0) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
  }
  return result;
}

}  // namespace service
