// The framework transport object and the interface through which the application shuts it down.
#pragma once

#include "quon/base/interfaces.h"

namespace quon::remoting {

// Asked from the root locator; its only use is QueryInterface for ITransportControl.
class ITransport : public IObject {
 public:
  static constexpr iid_t IID = 0xb807f8e2;

 protected:
  ~ITransport() = default;
};

class ITransportControl : public IObject {
 public:
  static constexpr iid_t IID = 0xfe614bf3;

  // Closes every connection the transport made; later connections are refused.
  virtual result_t Shutdown() = 0;

 protected:
  ~ITransportControl() = default;
};

}  // namespace quon::remoting
