// The stand-in plug-in framework: started and stopped by the infrastructure loader, its provider hands
// out the framework root. Nothing is loaded from the library paths of its record. The root lives until
// the process ends, because the process-wide root pointer that the start fills is never cleared.
#pragma once

#include <memory>
#include <mutex>

#include "quon/app_core/records.h"
#include "quon/object/object.h"
#include "quon/services/plugin_framework.h"

namespace app_core::platform {

class PluginFramework {
 public:
  // 0x80000067 (already done) when started twice; 0x80000046 for a record without loader library.
  result_t Start(const loader::PluginFrameworkConfiguration* configuration);
  // 1 (false) when it was not running.
  result_t Stop();

  // 0x8000006b (not initialised) while stopped.
  result_t GetRootObject(cFrameworkRoot** root) const;

 private:
  mutable std::mutex mutex_;
  bool started_ = false;
};

class PluginRootObjectProvider final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IPluginRootObjectProvider> {
 public:
  explicit PluginRootObjectProvider(std::shared_ptr<const PluginFramework> framework)
      : framework_(std::move(framework)) {}

  result_t GetRootObject(cFrameworkRoot** root) override;

 private:
  const std::shared_ptr<const PluginFramework> framework_;
};

}  // namespace app_core::platform
