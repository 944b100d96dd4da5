// Unix stream sockets for the transport.
#include "platform/remoting/socket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <utility>

#include "quon/remoting/results.h"
#include "quon/result/codes.h"

namespace remoting {
namespace {

using Clock = std::chrono::steady_clock;

bool MakeAddress(const std::string& path, sockaddr_un* address) {
  std::memset(address, 0, sizeof(*address));
  address->sun_family = AF_UNIX;
  if (path.empty() || path.size() >= sizeof(address->sun_path)) return false;
  std::memcpy(address->sun_path, path.data(), path.size());
  return true;
}

// -1 (no bound) for the farthest time point.
int RemainingMs(Clock::time_point deadline) {
  if (deadline == Clock::time_point::max()) return -1;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<std::int64_t>(left, INT32_MAX));
}

// Waits for `events` until the deadline, retrying after signals; false on time-out or error.
bool PollUntil(int fd, short events, Clock::time_point deadline) {
  for (;;) {
    pollfd entry{fd, events, 0};
    const int ready = ::poll(&entry, 1, RemainingMs(deadline));
    if (ready > 0) return true;
    if (ready == 0) return false;
    if (errno != EINTR) return false;
  }
}

bool SetNonBlocking(int fd, bool on) {
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0) return false;
  return ::fcntl(fd, F_SETFL, on ? flags | O_NONBLOCK : flags & ~O_NONBLOCK) == 0;
}

// A Unix connect either completes at once or reports EAGAIN while the backlog is full.
result_t ConnectBounded(int fd, const sockaddr_un& address, Clock::time_point deadline) {
  for (;;) {
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) return quon::sOk;
    if (errno == EINTR || errno == EAGAIN) {
      if (Clock::now() >= deadline) return quon::remoting::errCannotConnect;
      PollUntil(fd, POLLOUT, std::min(deadline, Clock::now() + std::chrono::milliseconds(10)));
      continue;
    }
    if (errno == EINPROGRESS) {
      if (!PollUntil(fd, POLLOUT, deadline)) return quon::remoting::errCannotConnect;
      int error = 0;
      socklen_t length = sizeof(error);
      if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
        return quon::remoting::errCannotConnect;
      return quon::sOk;
    }
    return quon::remoting::errCannotConnect;
  }
}

// A buffer too small fails with ERANGE and the size the list needs; the list is fixed when the peer
// connects, so asking again with that size is enough, however many groups the peer holds.
bool ReadPeerGroups(int fd, std::vector<gid_t>* groups) {
  socklen_t length = 64 * sizeof(gid_t);
  for (int attempt = 0; attempt < 2; ++attempt) {
    groups->resize(length / sizeof(gid_t));
    length = static_cast<socklen_t>(groups->size() * sizeof(gid_t));
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERGROUPS, groups->data(), &length) == 0) {
      groups->resize(length / sizeof(gid_t));
      return true;
    }
    if (errno != ERANGE) return false;
  }
  return false;
}

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    Reset();
    fd_ = other.Release();
  }
  return *this;
}

int UniqueFd::Release() { return std::exchange(fd_, -1); }

void UniqueFd::Reset() {
  // close is not retried on EINTR: the descriptor is gone either way on Linux.
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

result_t ReadPeerCredentials(int fd, PeerCredentials* credentials) {
  ucred peer{};
  socklen_t length = sizeof(peer);
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || length != sizeof(peer))
    return quon::remoting::errPeerRefused;
  std::vector<gid_t> groups;
  if (!ReadPeerGroups(fd, &groups)) return quon::remoting::errPeerRefused;
  credentials->uid = peer.uid;
  credentials->gid = peer.gid;
  credentials->pid = peer.pid;
  credentials->groups = std::move(groups);
  return quon::sOk;
}

result_t SendAll(int fd, const void* data, std::size_t size) {
  const char* next = static_cast<const char*>(data);
  while (size > 0) {
    const ssize_t sent = ::send(fd, next, size, MSG_NOSIGNAL);
    if (sent < 0) {
      if (errno == EINTR) continue;
      return quon::remoting::errConnectionLost;
    }
    next += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return quon::sOk;
}

result_t SendAll(int fd, const void* data, std::size_t size, std::chrono::milliseconds bound) {
  const char* next = static_cast<const char*>(data);
  // Taken only once the socket is full: a send that fits costs no clock reading.
  std::optional<Clock::time_point> deadline;
  while (size > 0) {
    const ssize_t sent = ::send(fd, next, size, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return quon::remoting::errConnectionLost;
      if (!deadline) deadline = Clock::now() + bound;
      if (PollUntil(fd, POLLOUT, *deadline)) continue;
      return quon::remoting::errConnectionLost;
    }
    next += sent;
    size -= static_cast<std::size_t>(sent);
  }
  return quon::sOk;
}

// A receive that blocks returns within the slice, so a deadline at least a slice away needs no poll:
// one system call per receive, as a plain blocking read takes.
result_t ReceiveSome(int fd, void* data, std::size_t size, std::size_t* received, Clock::time_point deadline,
                     std::chrono::milliseconds slice) {
  const bool bounded = deadline != Clock::time_point::max();
  for (;;) {
    const bool blocking =
        !bounded || (slice.count() > 0 && deadline - Clock::now() >= std::chrono::nanoseconds(slice));
    if (!blocking && !PollUntil(fd, POLLIN, deadline)) return quon::remoting::errCallTimeout;
    const ssize_t got = ::recv(fd, data, size, blocking ? 0 : MSG_DONTWAIT);
    if (got > 0) {
      *received = static_cast<std::size_t>(got);
      return quon::sOk;
    }
    if (got == 0) return quon::remoting::errConnectionLost;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return quon::remoting::errConnectionLost;
    // The slice passed, or the descriptor does not block: wait for data, never spin.
    if (blocking && slice.count() == 0 && !PollUntil(fd, POLLIN, deadline))
      return quon::remoting::errCallTimeout;
  }
}

bool SetReceiveSlice(int fd, std::chrono::milliseconds slice) {
  const timeval timeout{static_cast<time_t>(slice.count() / 1000),
                        static_cast<suseconds_t>(slice.count() % 1000 * 1000)};
  return ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout)) == 0;
}

std::size_t QueuedBytes(int fd) {
  int queued = 0;
  return ::ioctl(fd, FIONREAD, &queued) == 0 && queued > 0 ? static_cast<std::size_t>(queued) : 0;
}

result_t ReceiveAll(int fd, void* data, std::size_t size) {
  char* next = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t received = ::recv(fd, next, size, 0);
    if (received < 0 && errno == EINTR) continue;
    if (received <= 0) return quon::remoting::errConnectionLost;
    next += received;
    size -= static_cast<std::size_t>(received);
  }
  return quon::sOk;
}

// Every local user may connect, so the socket file's mode says nothing; what protects the client is
// who owns it and that nobody else can replace it in its directory.
result_t SocketConnector::CheckSocketFile(const std::string& path) const {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0) return quon::remoting::errCannotConnect;
  if (!S_ISSOCK(status.st_mode) || status.st_uid != expectedPeerUid_) return quon::remoting::errPeerRefused;
  const std::size_t slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat parent {};
  if (::stat(directory.c_str(), &parent) != 0 || !S_ISDIR(parent.st_mode))
    return quon::remoting::errPeerRefused;
  if (parent.st_uid != expectedPeerUid_ || (parent.st_mode & (S_IWGRP | S_IWOTH)))
    return quon::remoting::errPeerRefused;
  return quon::sOk;
}

result_t SocketConnector::CheckPeer(int fd) const {
  PeerCredentials peer;
  const result_t read = ReadPeerCredentials(fd, &peer);
  if (QUON_FAILED(read)) return read;
  return peer.uid == expectedPeerUid_ ? quon::sOk : quon::remoting::errPeerRefused;
}

result_t SocketConnector::Connect(const std::string& path, std::chrono::milliseconds bound,
                                  UniqueFd* socket) const {
  sockaddr_un address;
  if (!MakeAddress(path, &address)) return quon::remoting::errCannotConnect;
  const result_t file = CheckSocketFile(path);
  if (QUON_FAILED(file)) return file;

  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  if (!fd) return quon::remoting::errCannotConnect;
  const result_t connected = ConnectBounded(fd.Get(), address, Clock::now() + bound);
  if (QUON_FAILED(connected)) return connected;
  if (!SetNonBlocking(fd.Get(), false)) return quon::remoting::errCannotConnect;
  // The file check can race with a replaced socket; the peer's own credentials settle it.
  const result_t peer = CheckPeer(fd.Get());
  if (QUON_FAILED(peer)) return peer;
  *socket = std::move(fd);
  return quon::sOk;
}

result_t ListenUnix(const std::string& path, UniqueFd* listener) {
  sockaddr_un address;
  if (!MakeAddress(path, &address)) return quon::errInvalidArgument;
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!fd) return quon::remoting::errCannotConnect;
  ::unlink(path.c_str());
  const int bound = ::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address));
  // Every local user may connect; each call is then decided from the caller's credentials.
  if (bound != 0 || ::chmod(path.c_str(), 0666) != 0 || ::listen(fd.Get(), 16) != 0)
    return quon::remoting::errCannotConnect;
  *listener = std::move(fd);
  return quon::sOk;
}

result_t AcceptClient(int listener, std::chrono::milliseconds bound, UniqueFd* client) {
  if (bound.count() >= 0 && !PollUntil(listener, POLLIN, Clock::now() + bound)) return quon::sOk;
  for (;;) {
    const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (fd >= 0) {
      *client = UniqueFd(fd);
      return quon::sOk;
    }
    if (errno != EINTR && errno != ECONNABORTED) return quon::remoting::errCannotConnect;
  }
}

}  // namespace remoting
