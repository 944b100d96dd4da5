// Starts the framework's local service manager for one run of the program and stops it again when the
// object goes, undoing each start step in reverse order.
#pragma once

#include <memory>

#include "quon/app_core/interfaces.h"
#include "quon/strings/string.h"
#include "vesk_common/service_manager/cleanup_stack.h"
#include "vesk_common/service_manager/pelkin_initializer.h"

namespace vesk {

class ScopedServiceManagerInitializer {
 public:
  // `startPlugins` also starts the plug-in framework, before the service manager.
  explicit ScopedServiceManagerInitializer(bool startPlugins);
  ScopedServiceManagerInitializer(const ScopedServiceManagerInitializer&) = delete;
  ScopedServiceManagerInitializer& operator=(const ScopedServiceManagerInitializer&) = delete;
  ~ScopedServiceManagerInitializer();

  // `pluginServices` only selects the plug-in service bits of the manager's flags.
  result_t Init(quon::IServiceLocator* sl, app_core::loader::IApplicationInfrastructureLoader* loader,
                bool pluginServices, const quon::types::string16_t& settingsDatabase,
                const quon::types::string16_t& storageDatabase, const quon::types::string16_t& manifest,
                const quon::types::string16_t& libDirectory, const quon::types::string16_t& kvdbDirectory,
                const quon::types::string16_t& basesDirectory, const quon::types::string16_t& cacheDirectory,
                bool saveSettings, bool saveData);

 private:
  CleanupStack cleanup_;
  std::unique_ptr<PelkinInitializer> m_pelkinInitializer;
  app_core::loader::IApplicationInfrastructureLoader* loader_ = nullptr;
};

// "lib<stem>.so" in `directory`; a directory part of the stem stays in front of "lib".
quon::types::string16_t MakeLibraryPath(const quon::types::string16_t& stem,
                                        const quon::types::string16_t& directory);

}  // namespace vesk
