// The framework transport object of the root locator. The connection factory registers what must be
// closed when the application shuts the transport down.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "quon/object/object.h"
#include "quon/services/transport.h"

namespace app_core::platform {

class Transport final : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::remoting::ITransport,
                                                      quon::remoting::ITransportControl> {
 public:
  // Runs every hook once, last added first; later calls do nothing.
  result_t Shutdown() override;

  // Called by Shutdown; a hook added after the shut-down runs at once.
  void AddShutdownHook(std::function<void()> hook);
  bool IsShutDown() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> hooks_;
  bool shutDown_ = false;
};

}  // namespace app_core::platform
