// The low-level socket layer of the transport: Unix stream sockets with trusted-peer checks, bounded
// connect, and whole-buffer send and receive that survive signals.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "quon/base/result.h"

namespace remoting {

struct PeerCredentials {
  uid_t uid = static_cast<uid_t>(-1);
  gid_t gid = static_cast<gid_t>(-1);
  pid_t pid = 0;
  // The supplementary groups the peer held when it connected, as many as it had.
  std::vector<gid_t> groups;
};

// Owns one file descriptor.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  int Get() const { return fd_; }
  int Release();
  void Reset();
  explicit operator bool() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// The peer's user, group and supplementary groups as the kernel recorded them at connect time.
result_t ReadPeerCredentials(int fd, PeerCredentials* credentials);

// Sends every byte (MSG_NOSIGNAL, so a closed peer is a result and never SIGPIPE).
result_t SendAll(int fd, const void* data, std::size_t size);
// The same, but a peer that takes nothing for `bound` once the socket is full is errConnectionLost: the
// frame is cut off.
result_t SendAll(int fd, const void* data, std::size_t size, std::chrono::milliseconds bound);
// Receives exactly `size` bytes; an orderly close or reset is errConnectionLost.
result_t ReceiveAll(int fd, void* data, std::size_t size);
// Receives what is there, at least one byte, up to `size`, asleep in the kernel until it comes.
// Nothing by `deadline` is errCallTimeout; a close or reset is errConnectionLost. `slice` is the
// socket's receive timeout (SetReceiveSlice; zero: none): a deadline at least that far off is waited
// for in the receive itself, with no poll before it.
result_t ReceiveSome(
    int fd, void* data, std::size_t size, std::size_t* received,
    std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max(),
    std::chrono::milliseconds slice = std::chrono::milliseconds::zero());
// A blocking receive on `fd` returns after `slice` without data.
bool SetReceiveSlice(int fd, std::chrono::milliseconds slice);
// Bytes that arrived and wait in the socket's receive queue.
std::size_t QueuedBytes(int fd);

// The client side: trusts only a server running as `expectedPeerUid` behind a socket file owned by
// that user, in a directory of that user that nobody else may write. The product passes 0 (root).
class SocketConnector {
 public:
  explicit SocketConnector(uid_t expectedPeerUid) : expectedPeerUid_(expectedPeerUid) {}

  result_t Connect(const std::string& path, std::chrono::milliseconds bound, UniqueFd* socket) const;
  // For a socket that is already connected (a socket pair in tests, an inherited descriptor).
  result_t CheckPeer(int fd) const;
  result_t CheckSocketFile(const std::string& path) const;

 private:
  uid_t expectedPeerUid_;
};

// The server side: a listening socket whose file every local user may connect to.
result_t ListenUnix(const std::string& path, UniqueFd* listener);
// Waits up to `bound` for a client (negative bound: forever); sOk with an empty fd on time-out.
result_t AcceptClient(int listener, std::chrono::milliseconds bound, UniqueFd* client);

}  // namespace remoting
