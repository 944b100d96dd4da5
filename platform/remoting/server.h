// The server side of the transport: accepts clients on the control socket and serves each through its
// own connection end, whose root object is the service's locator.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/remoting/endpoint.h"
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
  // Creates the socket file, connectable by every local user, and starts accepting.
  result_t Listen(const std::string& path);
  // Serves a socket that is already connected (a socket pair, an inherited descriptor).
  result_t Serve(UniqueFd socket);
  // Stops accepting and breaks every connection; waits for their threads.
  void Stop();
  std::size_t ConnectionCount();

 private:
  void AcceptLoop();

  quon::objptr_t<quon::IServiceLocator> root_;
  quon::objptr_t<quon::IServiceLocator> types_;
  CallGate gate_;
  UniqueFd listener_;
  std::string path_;
  std::thread acceptor_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::vector<std::shared_ptr<Endpoint>> connections_;
};

}  // namespace remoting
