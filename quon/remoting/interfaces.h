// The transport's interfaces as the system calls them: the factory in the root locator and the
// connection it makes.
#pragma once

#include <cstdint>

#include "quon/base/interfaces.h"
#include "quon/serialization/any_struct.h"

namespace quon::remoting {

class IRemoteConnection : public IObject {
 public:
  static constexpr iid_t IID = 0x8003a97f;

  // One round trip to the peer; errConnectionLost once the connection broke.
  virtual result_t Ping() = 0;
  // The peer's root object; a new reference.
  virtual result_t GetServiceLocator(IServiceLocator** locator) = 0;
  // The bound of each later call, in milliseconds; 0 restores the default.
  virtual result_t SetCallTimeout(std::uint32_t milliseconds) = 0;
  // sOk while connected, errConnectionLost after a break or Disconnect.
  virtual result_t GetState() = 0;
  // Closes the socket; pending and later calls end with errConnectionLost.
  virtual result_t Disconnect() = 0;

 protected:
  ~IRemoteConnection() = default;
};

class IConnectionFactory : public IObject {
 public:
  static constexpr iid_t IID = 0x8003a97e;

  // `settings` points at a ConnectionSettings (type id ConnectionSettings::SERID); the connection
  // is made within its connect bound and handed back with one reference.
  virtual result_t CreateRemoteRpc(const any_ptr_t& settings, IRemoteConnection** connection) = 0;

 protected:
  ~IConnectionFactory() = default;
};

}  // namespace quon::remoting
