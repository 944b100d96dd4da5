// The plug-in framework start: its record, the plug-in path variable and the framework root.
#include "vesk_common/service_manager/pelkin_initializer.h"

#include <cstdlib>
#include <iostream>

#include "quon/app_core/records.h"
#include "quon/encoding/conversions.h"
#include "quon/paths/paths.h"
#include "quon/result/codes.h"
#include "quon/serialization/plugin_framework.h"
#include "quon/services/plugin_framework.h"
#include "vesk_common/layout/product_layout.h"

namespace vesk {

namespace {

constexpr char kPluginsPathVariable[] = "QM_PLUGINS_PATH";
constexpr char kRootObjectName[] = "framework root";

app_core::loader::PluginFrameworkConfiguration MakeConfiguration() {
  app_core::loader::PluginFrameworkConfiguration configuration;
  configuration.LoaderLibraryPath = quon::JoinPath(layout::kLibraryDirectoryUtf16.text, u"loader.so");
  configuration.ParametersLibrary = u"libparams.so";
  return configuration;
}

}  // namespace

std::string PluginsPathValue(const quon::types::string16_t& libraryDirectory) {
  std::string value = quon::ConvertUtf16ToUtf8(libraryDirectory);
  while (!value.empty() && value.back() == '/') value.pop_back();
  return value;
}

PelkinInitializer::~PelkinInitializer() { cleanup_.Run(); }

result_t PelkinInitializer::Init(app_core::loader::IApplicationInfrastructureLoader* loader,
                                 quon::IServiceLocator* sl, const quon::types::string16_t& /*libDirectory*/) {
  CleanupStack local;
  loader_ = quon::objptr_t(loader);
  local.Push([this] { loader_.Reset(); });
  if (!loader_) return quon::errInvalidArgument;

  const auto configuration = MakeConfiguration();
  if (setenv(kPluginsPathVariable, PluginsPathValue(layout::kLibraryDirectoryUtf16.text).c_str(), 1) != 0)
    return quon::errOutOfMemory;

  result_t r = loader_->InitPluginFramework(&configuration);
  if (QUON_FAILED(r)) {
    std::cerr << "Failed to initialize pelkin\n";
    return r;
  }
  local.Push([this] {
    if (loader_) loader_->DeinitPluginFramework();
  });

  quon::objptr_t<quon::IPluginRootObjectProvider> provider;
  r = quon::GetInterface(sl, provider.Ref());
  if (QUON_FAILED(r)) {
    std::cerr << "Failed to get " << kRootObjectName << " provider\n";
    return r;
  }
  r = provider->GetRootObject(&PluginFrameworkRoot);
  if (QUON_FAILED(r)) {
    std::cerr << "Failed to get " << kRootObjectName << "\n";
    return r;
  }
  cleanup_.Append(local);
  return r;
}

void PelkinInitializer::Uninit() { cleanup_.Run(); }

}  // namespace vesk
