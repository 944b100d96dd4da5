// Start and stop of the framework's plug-in framework through the infrastructure loader, and the
// publication of its root object to the process.
#pragma once

#include "quon/app_core/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/strings/string.h"
#include "vesk_common/service_manager/cleanup_stack.h"

namespace vesk {

class PelkinInitializer {
 public:
  PelkinInitializer() = default;
  PelkinInitializer(const PelkinInitializer&) = delete;
  PelkinInitializer& operator=(const PelkinInitializer&) = delete;
  ~PelkinInitializer();

  // The plug-ins always come from the product library directory; `libDirectory` is the caller's
  // name for that same directory.
  result_t Init(app_core::loader::IApplicationInfrastructureLoader* loader, quon::IServiceLocator* sl,
                const quon::types::string16_t& libDirectory);
  // Stops the plug-in framework and drops the loader; a second call does nothing.
  void Uninit();

 private:
  quon::objptr_t<app_core::loader::IApplicationInfrastructureLoader> loader_;
  CleanupStack cleanup_;
};

// The plug-in directory as the framework reads it from QM_PLUGINS_PATH: no trailing '/'.
std::string PluginsPathValue(const quon::types::string16_t& libraryDirectory);

}  // namespace vesk
