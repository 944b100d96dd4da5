// Opening files with a caller's rights through a child process that passes the descriptor back.
#include "platform/service/caller_access.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/remoting/endpoint.h"

namespace service {
namespace {

std::vector<gid_t> AccountGroups(uid_t uid, gid_t gid) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {gid};
  int count = 64;
  std::vector<gid_t> groups(static_cast<std::size_t>(count));
  if (getgrouplist(found->pw_name, gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    if (getgrouplist(found->pw_name, gid, groups.data(), &count) < 0) return {gid};
  }
  groups.resize(static_cast<std::size_t>(count));
  return groups;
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
  else if ((fd = open(path, flags | O_CLOEXEC, mode)) < 0)
    error = errno;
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

std::optional<CallerIdentity> CurrentCallerIdentity() {
  const remoting::PeerCredentials* peer = remoting::CurrentCaller();
  if (peer == nullptr) return std::nullopt;
  return CallerIdentity{peer->uid, peer->gid, AccountGroups(peer->uid, peer->gid)};
}

int OpenAsCaller(const std::optional<CallerIdentity>& caller, const std::string& path, int flags,
                 mode_t mode) {
  if (!caller) {
    const int fd = open(path.c_str(), flags | O_CLOEXEC, mode);
    return fd >= 0 ? fd : -errno;
  }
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
