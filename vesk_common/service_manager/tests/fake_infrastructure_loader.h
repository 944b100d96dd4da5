// An infrastructure loader for tests: logs every call with the records it was handed, answers with
// results the test chooses, and serves a root locator.
#pragma once

#include <atomic>
#include <string>
#include <vector>

#include "quon/app_core/interfaces.h"
#include "quon/app_core/records.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"

namespace vesk::testing {

class FakeInfrastructureLoader : public app_core::loader::IApplicationInfrastructureLoader {
 public:
  // What InitServiceManager saw, copied while the record was alive.
  struct ServiceManagerRecord {
    std::string servicesLibrary, keyValueLibrary, settingsDatabase, storageDatabase, bases, cache;
    std::vector<std::string> manifests;
    std::vector<std::int32_t> manifestNumbers;
    bool saveSettings = true, saveData = true;
    std::uint32_t flags = 0;
    std::int32_t version = 0;
  };
  struct PluginRecord {
    std::string loaderLibrary, parametersLibrary;
    std::int32_t value = -1;
    bool pathsPresent = true;
  };

  std::uint32_t AddRef() override { return static_cast<std::uint32_t>(++references); }
  std::uint32_t Release() override { return static_cast<std::uint32_t>(--references); }
  result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }

  result_t GetRootServiceLocator(quon::IServiceLocator** locator) override {
    log.push_back("GetRootServiceLocator");
    *locator = nullptr;
    if (QUON_FAILED(rootResult) || !root) return QUON_FAILED(rootResult) ? rootResult : quon::errNotFound;
    root->AddRef();
    *locator = root;
    return rootResult;
  }
  result_t InitPluginFramework(const app_core::loader::PluginFrameworkConfiguration* record) override {
    log.push_back("InitPluginFramework");
    plugin = {quon::ConvertUtf16ToUtf8(record->LoaderLibraryPath),
              quon::ConvertUtf16ToUtf8(record->ParametersLibrary), record->Value, record->Paths.has_value()};
    return pluginResult;
  }
  result_t DeinitPluginFramework() override {
    log.push_back("DeinitPluginFramework");
    return quon::sOk;
  }
  result_t InitServiceManager(const app_core::loader::ServiceManagerConfiguration* record) override {
    log.push_back("InitServiceManager");
    Copy(*record);
    return serviceManagerResult;
  }
  result_t DeinitServiceManager() override {
    log.push_back("DeinitServiceManager");
    return quon::sOk;
  }

  std::atomic<long> references{0};
  std::vector<std::string> log;
  quon::IServiceLocator* root = nullptr;
  result_t rootResult = quon::sOk;
  result_t pluginResult = quon::sOk;
  result_t serviceManagerResult = quon::sOk;
  ServiceManagerRecord serviceManager;
  PluginRecord plugin;

 private:
  void Copy(const app_core::loader::ServiceManagerConfiguration& record) {
    auto text = [](const quon::types::string16_t& s) { return quon::ConvertUtf16ToUtf8(s); };
    serviceManager = {text(record.ServicesLibraryPath),
                      text(record.KeyValueStorageLibraryPath),
                      text(record.SettingsDatabasePath),
                      text(record.StorageDatabasePath),
                      text(record.BasesDirectory),
                      text(record.CacheDirectory),
                      {},
                      {},
                      record.SaveSettings,
                      record.SaveData,
                      record.Flags,
                      record.Version};
    for (const auto& entry : record.Manifests) {
      serviceManager.manifests.push_back(text(entry.Path));
      serviceManager.manifestNumbers.push_back(entry.Number);
    }
  }
};

}  // namespace vesk::testing
