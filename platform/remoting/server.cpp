// Accepting clients and keeping their connections.
#include "platform/remoting/server.h"

#include <unistd.h>

#include <algorithm>

#include "platform/remoting/framework_bindings.h"
#include "platform/remoting/limits.h"
#include "quon/result/codes.h"

namespace remoting {
namespace {

constexpr std::chrono::milliseconds kAcceptPoll{100};

}  // namespace

Server::Server(quon::IServiceLocator* root, quon::IServiceLocator* types)
    : root_(root), types_(types ? types : root) {
  RegisterRemoteInterfaces();
}

Server::~Server() { Stop(); }

result_t Server::Listen(const std::string& path) {
  const result_t listening = ListenUnix(path, &listener_);
  if (QUON_FAILED(listening)) return listening;
  path_ = path;
  acceptor_ = std::thread([this] { AcceptLoop(); });
  return quon::sOk;
}

void Server::AcceptLoop() {
  while (!stopping_) {
    UniqueFd client;
    // Out of descriptors (EMFILE, ENFILE) or memory: the client waits in the backlog until some are
    // given back. Giving up would leave the service deaf for good.
    if (QUON_FAILED(AcceptClient(listener_.Get(), kAcceptPoll, &client))) {
      std::this_thread::sleep_for(limits::kAcceptBackOff);
      continue;
    }
    // A client that gets no slot is closed at once (Serve refuses it).
    if (client) Serve(std::move(client));
  }
}

SlotsInUse Server::CountSlots(uid_t uid) const {
  SlotsInUse inUse{connections_.size(), 0};
  for (const auto& connection : connections_)
    if (connection->Peer().uid == uid) ++inUse.ofAccount;
  return inUse;
}

bool Server::IsPrivileged(const PeerCredentials& peer) {
  if (peer.uid == 0) return true;
  {
    std::lock_guard lock(mutex_);
    if (!OnlyKeptSlotsLeft(CountSlots(peer.uid))) return false;
  }
  return privileged_ && privileged_(peer);
}

result_t Server::Serve(UniqueFd socket) {
  PeerCredentials peer;
  const result_t read = ReadPeerCredentials(socket.Get(), &peer);
  if (QUON_FAILED(read)) return read;
  const bool privileged = IsPrivileged(peer);
  auto endpoint = Endpoint::Create(std::move(socket), Endpoint::Role::Server, peer, &budget_);
  endpoint->SetRootObject(root_.Get(), quon::IServiceLocator::IID);
  endpoint->SetTypeLocator(types_.Get());
  endpoint->SetFirstRequestDeadline(firstRequestDeadline_);
  if (gate_) endpoint->SetCallGate(gate_);
  Endpoint* raw = endpoint.get();
  endpoint->SetOnClosed([this, raw] {
    std::lock_guard lock(mutex_);
    std::erase_if(connections_, [raw](const auto& held) { return held.get() == raw; });
  });
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return quon::errInvalidState;
    // A refused client's socket closes with `endpoint`, so that it sees its connection end at once.
    if (!AdmitsConnection(CountSlots(peer.uid), peer.uid, privileged)) return quon::errInsufficientResources;
    connections_.push_back(endpoint);
  }
  const result_t started = endpoint->Start();
  if (QUON_FAILED(started)) {
    std::lock_guard lock(mutex_);
    std::erase(connections_, endpoint);
  }
  return started;
}

void Server::Stop() {
  stopping_ = true;
  if (acceptor_.joinable()) acceptor_.join();
  if (listener_) {
    listener_.Reset();
    ::unlink(path_.c_str());
  }
  std::vector<std::shared_ptr<Endpoint>> connections;
  {
    std::lock_guard lock(mutex_);
    connections = connections_;
  }
  for (auto& connection : connections) connection->Close();
}

std::size_t Server::ConnectionCount() {
  std::lock_guard lock(mutex_);
  return connections_.size();
}

}  // namespace remoting
