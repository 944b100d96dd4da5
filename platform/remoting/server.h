// The server side of the transport: accepts clients on the control socket and serves each through its
// own connection end, whose root object is the service's locator.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/remoting/admission.h"
#include "platform/remoting/endpoint.h"
#include "platform/remoting/limits.h"
#include "platform/remoting/socket.h"
#include "quon/base/objptr.h"

namespace remoting {

class Server {
 public:
  // `root` is what every client reaches as its remote service locator; `types` resolves the type ids
  // and gives the allocator of the structures that arrive (null: `root` serves both).
  explicit Server(quon::IServiceLocator* root, quon::IServiceLocator* types = nullptr);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Every call of every connection passes `gate` first. Set before Listen or Serve.
  void SetCallGate(CallGate gate) { gate_ = std::move(gate); }
  // Whether a peer other than root may take the connection slots kept for administrators. Asked
  // only when nothing else is left. Set before Listen or Serve; unset, only root may.
  using PrivilegedPeer = std::function<bool(const PeerCredentials& peer)>;
  void SetPrivilegedPeer(PrivilegedPeer privileged) { privileged_ = std::move(privileged); }
  // Shorter than limits::kFirstRequestDeadline for tests. Set before Listen or Serve.
  void SetFirstRequestDeadline(std::chrono::milliseconds deadline) { firstRequestDeadline_ = deadline; }
  // Creates the socket file, connectable by every local user, and starts accepting.
  result_t Listen(const std::string& path);
  // Serves a socket that is already connected (a socket pair, an inherited descriptor).
  result_t Serve(UniqueFd socket);
  // Stops accepting and breaks every connection; waits for their threads.
  void Stop();
  std::size_t ConnectionCount();

 private:
  void AcceptLoop();
  SlotsInUse CountSlots(uid_t uid) const;  // with mutex_ held
  bool IsPrivileged(const PeerCredentials& peer);

  quon::objptr_t<quon::IServiceLocator> root_;
  quon::objptr_t<quon::IServiceLocator> types_;
  CallGate gate_;
  PrivilegedPeer privileged_;
  std::chrono::milliseconds firstRequestDeadline_ = limits::kFirstRequestDeadline;
  // Outlives every connection: each one's reader gives back what it took when it goes.
  PartialFrameBudget budget_{limits::kPartialFramesBudget};
  UniqueFd listener_;
  std::string path_;
  std::thread acceptor_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::shared_ptr<Endpoint>> connections_;
};

}  // namespace remoting
