// The process-wide table of remote interface bindings.
#include "platform/remoting/interface_registry.h"

#include <map>
#include <mutex>

namespace remoting {
namespace {

// Keeps one map from interface identifier to stub and proxy functions, with a mutex held for each
// insertion and lookup.
struct Registry {
  std::mutex mutex;
  std::map<quon::iid_t, InterfaceBinding> bindings;
};

// Built on first use, so registration works even during static initialization.
Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterInterfaceBinding(quon::iid_t iid, InterfaceBinding binding) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.bindings[iid] = binding;
}

// Returns a copy, usable after the lock is released. An unknown identifier adds no entry.
InterfaceBinding FindInterfaceBinding(quon::iid_t iid) {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  const auto found = registry.bindings.find(iid);
  return found == registry.bindings.end() ? InterfaceBinding{} : found->second;
}

}  // namespace remoting
