// The transport's shut-down.
#include "platform/app_core/transport.h"

#include <utility>

#include "quon/exceptions/boundaries.h"

namespace app_core::platform {

result_t Transport::Shutdown() {
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard lock(mutex_);
    if (shutDown_) return quon::sOk;
    shutDown_ = true;
    // The hooks are taken out under the lock but run after it is released, so a hook may itself
    // call AddShutdownHook or IsShutDown without locking this mutex twice.
    hooks.swap(hooks_);
  }
  return quon::CatchAllToResult([&] {
    for (auto hook = hooks.rbegin(); hook != hooks.rend(); ++hook) (*hook)();
    return quon::sOk;
  });
}

void Transport::AddShutdownHook(std::function<void()> hook) {
  {
    std::lock_guard lock(mutex_);
    if (!shutDown_) {
      hooks_.push_back(std::move(hook));
      return;
    }
  }
  // Reached only after the shut-down, on the adding thread and outside the lock.
  hook();
}

bool Transport::IsShutDown() const {
  std::lock_guard lock(mutex_);
  return shutDown_;
}

}  // namespace app_core::platform
