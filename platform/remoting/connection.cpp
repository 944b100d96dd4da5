// The client's connection: socket checks, the remote service locator and the factory.
#include "platform/remoting/connection.h"

#include "platform/remoting/framework_bindings.h"
#include "platform/remoting/marshal.h"
#include "quon/remoting/results.h"

namespace remoting {
namespace {

// Zero means that the caller set no bound: 0 gives the fallback, 250 gives 250 ms. A bound of zero
// can therefore not be asked for.
std::chrono::milliseconds BoundOr(std::uint32_t milliseconds, std::chrono::milliseconds fallback) {
  return milliseconds ? std::chrono::milliseconds(milliseconds) : fallback;
}

result_t StartClient(UniqueFd socket, quon::IServiceLocator* typeLocator, std::shared_ptr<Endpoint>* endpoint,
                     quon::remoting::IRemoteConnection** connection) {
  // Comes before the endpoint exists, because the endpoint looks up proxies and stubs by interface
  // id once objects cross the connection.
  RegisterRemoteInterfaces();
  PeerCredentials peer;
  ReadPeerCredentials(socket.Get(), &peer);
  auto made = Endpoint::Create(std::move(socket), Endpoint::Role::Client, peer);
  made->SetTypeLocator(typeLocator);
  // For a client this starts no thread: callers read their own answers until the first object is
  // exported, and only then does a reader thread take over.
  const result_t started = made->Start();
  if (QUON_FAILED(started)) return started;
  auto* object = new RemoteConnection(made);
  // This reference belongs to the caller, who receives the bare pointer and must release it.
  object->AddRef();
  *connection = object;
  *endpoint = std::move(made);
  return quon::sOk;
}

}  // namespace

// Addresses object 0, the peer's root. The other end answers the ping slot before it looks for a
// stub or asks its call gate, so no method of the root object runs.
result_t RemoteConnection::Ping() {
  WireWriter request(endpoint_.get());
  std::vector<std::uint8_t> reply;
  return endpoint_->Invoke(0, quon::IServiceLocator::IID, kPingSlot, request, &reply);
}

result_t RemoteConnection::GetServiceLocator(quon::IServiceLocator** locator) {
  if (!locator) return quon::errInvalidArgument;
  *locator = nullptr;
  if (endpoint_->IsBroken()) return quon::remoting::errConnectionLost;
  return quon::CatchAllToResult([&] {
    *locator = static_cast<quon::IServiceLocator*>(endpoint_->ImportRoot(quon::IServiceLocator::IID));
    return quon::sOk;
  });
}

result_t RemoteConnection::SetCallTimeout(std::uint32_t milliseconds) {
  // Invoke works out its deadline when a call begins, so a new bound holds for later calls and a
  // call already waiting for its answer keeps the old deadline.
  endpoint_->SetCallBound(BoundOr(milliseconds, kDefaultCallBound));
  return quon::sOk;
}

result_t RemoteConnection::GetState() {
  return endpoint_->IsBroken() ? quon::remoting::errConnectionLost : quon::sOk;
}

result_t RemoteConnection::Disconnect() {
  // May be repeated: the destructor closes the endpoint again, and the second call finds it
  // already broken and finished.
  endpoint_->Close();
  return quon::sOk;
}

result_t MakeClientConnection(UniqueFd socket, uid_t expectedPeerUid, quon::IServiceLocator* typeLocator,
                              quon::remoting::IRemoteConnection** connection) {
  *connection = nullptr;
  // The peer is checked before an endpoint is made, so no frame is exchanged with a process of
  // another user.
  const result_t peer = SocketConnector(expectedPeerUid).CheckPeer(socket.Get());
  if (QUON_FAILED(peer)) return peer;
  // Needed only for StartClient's out-parameter; the connection object holds its own share, which
  // keeps the endpoint alive after this one goes.
  std::shared_ptr<Endpoint> endpoint;
  return StartClient(std::move(socket), typeLocator, &endpoint, connection);
}

ConnectionFactory::ConnectionFactory(uid_t expectedPeerUid, quon::IServiceLocator* typeLocator)
    : expectedPeerUid_(expectedPeerUid), typeLocator_(typeLocator) {}

result_t ConnectionFactory::CreateRemoteRpc(const quon::any_ptr_t& settings,
                                            quon::remoting::IRemoteConnection** connection) {
  if (!connection) return quon::errInvalidArgument;
  *connection = nullptr;
  // The settings arrive as an untyped pointer, so the type id must match before the cast below may
  // be made.
  if (!settings.object || settings.serid != quon::remoting::ConnectionSettings::SERID)
    return quon::errInvalidArgument;
  const auto& record = *static_cast<const quon::remoting::ConnectionSettings*>(settings.object);
  {
    std::lock_guard lock(mutex_);
    if (closed_) return quon::remoting::errCannotConnect;
  }
  UniqueFd socket;
  const result_t connected = SocketConnector(expectedPeerUid_)
                                 .Connect(std::string(record.endpoint.c_str(), record.endpoint.size()),
                                          BoundOr(record.connectTimeoutMs, kDefaultConnectBound), &socket);
  if (QUON_FAILED(connected)) return connected;
  std::shared_ptr<Endpoint> endpoint;
  const result_t started = StartClient(std::move(socket), typeLocator_.Get(), &endpoint, connection);
  if (QUON_FAILED(started)) return started;
  // Set once the endpoint exists and before the caller gets control back, so the caller's first
  // call already uses the bound from the settings.
  endpoint->SetCallBound(BoundOr(record.callTimeoutMs, kDefaultCallBound));
  std::lock_guard lock(mutex_);
  // Kept as a weak pointer, so the factory does not prolong the life of a connection its user has
  // released.
  endpoints_.push_back(endpoint);
  return quon::sOk;
}

void ConnectionFactory::CloseAll() {
  std::vector<std::weak_ptr<Endpoint>> endpoints;
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    // The list is emptied under the lock and closed outside it: Close may wait for a reader
    // thread, and a callback running there could need this factory's mutex. Endpoints that are
    // already gone yield null and are passed over.
    endpoints.swap(endpoints_);
  }
  for (auto& weak : endpoints)
    if (auto endpoint = weak.lock()) endpoint->Close();
}

}  // namespace remoting
