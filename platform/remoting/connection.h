// The client's connection to the service and the factory that makes it.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include <sys/types.h>

#include "platform/remoting/endpoint.h"
#include "quon/object/object.h"
#include "quon/remoting/connection_settings.h"
#include "quon/remoting/interfaces.h"

namespace remoting {

constexpr std::chrono::milliseconds kDefaultConnectBound{5000};

class RemoteConnection final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::remoting::IRemoteConnection> {
 public:
  explicit RemoteConnection(std::shared_ptr<Endpoint> endpoint) : endpoint_(std::move(endpoint)) {}
  ~RemoteConnection() override { endpoint_->Close(); }

  result_t Ping() override;
  result_t GetServiceLocator(quon::IServiceLocator** locator) override;
  result_t SetCallTimeout(std::uint32_t milliseconds) override;
  result_t GetState() override;
  result_t Disconnect() override;

 private:
  std::shared_ptr<Endpoint> endpoint_;
};

// Connects an already connected socket (checked against `expectedPeerUid`) as a client.
result_t MakeClientConnection(UniqueFd socket, uid_t expectedPeerUid, quon::IServiceLocator* typeLocator,
                              quon::remoting::IRemoteConnection** connection);

// The transport of the root locator. The product passes 0: only a root server is trusted.
class ConnectionFactory final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::remoting::IConnectionFactory> {
 public:
  // `typeLocator` finds type records and allocators for held structures; a reference is kept.
  ConnectionFactory(uid_t expectedPeerUid, quon::IServiceLocator* typeLocator);

  result_t CreateRemoteRpc(const quon::any_ptr_t& settings,
                           quon::remoting::IRemoteConnection** connection) override;
  // Breaks every connection made so far and refuses later ones (the transport's shut-down).
  void CloseAll();

 private:
  uid_t expectedPeerUid_;
  quon::objptr_t<quon::IServiceLocator> typeLocator_;
  std::mutex mutex_;
  std::vector<std::weak_ptr<Endpoint>> endpoints_;
  bool closed_ = false;
};

}  // namespace remoting
