// The service manager's configuration record, its start and the undo steps of each start step.
#include "vesk_common/service_manager/scoped_service_manager_initializer.h"

#include "quon/app_core/library_names.h"
#include "quon/app_core/records.h"
#include "quon/base/objptr.h"
#include "quon/paths/paths.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"

namespace vesk {

namespace {

using quon::types::string16_t;
namespace flags = app_core::loader::service_manager_flags;

std::uint32_t ServiceManagerFlags(bool pluginServices) {
  std::uint32_t value = flags::kDefault & ~flags::kLoadManifests;
  if (pluginServices)
    value |= flags::kPluginServices;
  else
    value &= ~flags::kPluginServices;
  return value;
}

void TracePelkinFailure(quon::ITracer* tracer, result_t result) {
  quon::TraceFailedCheck(
      tracer, quon::traceLevelError,
      {__FILE__, __LINE__, "m_pelkinInitializer->Init(loader, sl, libDirectory)", "QUON_SUCCEEDED(_result)"},
      result, "Cannot initialize pelkin");
}

}  // namespace

string16_t MakeLibraryPath(const string16_t& stem, const string16_t& directory) {
  const auto text = stem.view();
  const auto slash = text.rfind(u'/');
  const std::size_t split = slash == std::u16string_view::npos ? 0 : slash + 1;
  string16_t fileName(text.data(), static_cast<string16_t::size_type>(split));
  fileName += u"lib";
  fileName += string16_t(text.data() + split, static_cast<string16_t::size_type>(text.size() - split));
  fileName += u".so";
  return quon::JoinPath(directory, fileName);
}

ScopedServiceManagerInitializer::ScopedServiceManagerInitializer(bool startPlugins) {
  if (startPlugins) m_pelkinInitializer = std::make_unique<PelkinInitializer>();
  cleanup_.Push([this] { m_pelkinInitializer.reset(); });
}

ScopedServiceManagerInitializer::~ScopedServiceManagerInitializer() {
  // Each step is its own guard: a throwing undo must not keep the later ones from running.
  while (!cleanup_.Empty()) {
    try {
      cleanup_.Run();
    } catch (...) {
    }
  }
  m_pelkinInitializer.reset();
}

result_t ScopedServiceManagerInitializer::Init(
    quon::IServiceLocator* sl, app_core::loader::IApplicationInfrastructureLoader* loader,
    bool pluginServices, const string16_t& settingsDatabase, const string16_t& storageDatabase,
    const string16_t& manifest, const string16_t& libDirectory, const string16_t& kvdbDirectory,
    const string16_t& basesDirectory, const string16_t& cacheDirectory, bool saveSettings, bool saveData) {
  // Without a tracer the failure trace is simply not written.
  quon::objptr_t<quon::ITracer> tracer;
  (void)quon::GetInterface(sl, tracer.Ref());
  CleanupStack local;

  if (m_pelkinInitializer) {
    const result_t started = m_pelkinInitializer->Init(loader, sl, libDirectory);
    if (QUON_FAILED(started)) {
      TracePelkinFailure(tracer.Get(), started);
      return started;
    }
    local.Push([this] {
      if (m_pelkinInitializer) m_pelkinInitializer->Uninit();
    });
  }

  app_core::loader::ServiceManagerConfiguration configuration;
  configuration.ServicesLibraryPath = MakeLibraryPath(app_core::kServicesLibraryName, libDirectory);
  configuration.KeyValueStorageLibraryPath = MakeLibraryPath(u"key_value_storage", libDirectory);
  configuration.SettingsDatabasePath = quon::JoinPath(kvdbDirectory, settingsDatabase);
  configuration.SaveSettings = saveSettings;
  configuration.StorageDatabasePath = quon::JoinPath(kvdbDirectory, storageDatabase);
  configuration.SaveData = saveData;
  configuration.BasesDirectory = basesDirectory;
  configuration.CacheDirectory = cacheDirectory;
  configuration.Manifests.push_back({quon::JoinPath(libDirectory, manifest), 0});
  configuration.Flags = ServiceManagerFlags(pluginServices);

  loader_ = loader;
  local.Push([this] { loader_ = nullptr; });

  const result_t r = loader ? loader->InitServiceManager(&configuration) : quon::errInvalidArgument;
  if (QUON_SUCCEEDED(r))
    local.Push([this] {
      if (loader_) loader_->DeinitServiceManager();
    });
  cleanup_.Append(local);
  return r;
}

}  // namespace vesk
