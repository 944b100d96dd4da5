// The plug-in framework's start, stop and root.
#include "platform/app_core/plugin_framework.h"

#include <cstdlib>

#include "quon/result/codes.h"
#include "quon/serialization/plugin_framework.h"

namespace app_core::platform {
namespace {

// Memory chunks of the framework come from the C heap; it knows no type records of its own yet.
class PlatformFrameworkRoot final : public cFrameworkRoot {
 public:
  result_t HeapAlloc(void** block, std::uint32_t size) override {
    if (!block) return quon::errInvalidArgument;
    *block = std::malloc(size == 0 ? 1 : size);
    return *block ? quon::sOk : quon::errOutOfMemory;
  }
  result_t HeapRealloc(void** block, std::uint32_t size) override {
    if (!block) return quon::errInvalidArgument;
    void* grown = std::realloc(*block, size == 0 ? 1 : size);
    if (!grown) return quon::errOutOfMemory;
    *block = grown;
    return quon::sOk;
  }
  result_t HeapFree(void* block) override {
    std::free(block);
    return quon::sOk;
  }
};

cFrameworkRoot* ProcessFrameworkRoot() {
  static PlatformFrameworkRoot* const root = new PlatformFrameworkRoot();  // never destroyed
  return root;
}

}  // namespace

result_t PluginFramework::Start(const loader::PluginFrameworkConfiguration* configuration) {
  if (!configuration || configuration->LoaderLibraryPath.empty()) return quon::errInvalidArgument;
  std::lock_guard lock(mutex_);
  if (started_) return quon::errAlreadyDone;
  started_ = true;
  return quon::sOk;
}

result_t PluginFramework::Stop() {
  std::lock_guard lock(mutex_);
  if (!started_) return quon::sFalse;
  started_ = false;
  return quon::sOk;
}

result_t PluginFramework::GetRootObject(cFrameworkRoot** root) const {
  if (!root) return quon::errInvalidArgument;
  std::lock_guard lock(mutex_);
  *root = nullptr;
  if (!started_) return quon::errNotInitialized;
  *root = ProcessFrameworkRoot();
  return quon::sOk;
}

result_t PluginRootObjectProvider::GetRootObject(cFrameworkRoot** root) {
  return framework_->GetRootObject(root);
}

}  // namespace app_core::platform
