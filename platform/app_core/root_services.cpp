// Assembly of the root locator's services and their teardown.
#include "platform/app_core/root_services.h"

#include <mutex>
#include <utility>
#include <vector>

#include "platform/app_core/process_services.h"
#include "platform/app_core/procfs_parser.h"
#include "platform/remoting/connection.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"

#include "platform/app_core/filter_parser/filter_parser_services.h"
#include "platform/app_core/settings/storage_factories.h"
#include "platform/app_core/settings/struct_serializer.h"
#include "platform/app_core/settings/type_registry.h"
#include "quon/serialization/type_lookup.h"
#include "quon/serialization/type_registration.h"
#include "quon/storage/serializer.h"
#include "vesk_common/interfaces/scan_task.h"
#include "vesk_common/query/filter_parsers.h"

namespace app_core::platform {
namespace {

struct CreatorEntry {
  quon::iid_t iid;
  ServiceCreator creator;
};

// Services of other platform modules that this library is built with.
const std::vector<CreatorEntry>& BuiltInCreators() {
  static const std::vector<CreatorEntry> creators = {
      {vesk::IEventFilterParser::IID, &::platform::filter_parser::CreateEventFilterParser},
      {vesk::IBackupFilterParser::IID, &::platform::filter_parser::CreateBackupFilterParser},
      {quon::ITypeInfoLookup::IID, &::platform::settings::CreateTypeRegistry},
      {quon::IMetaInfoProvider::IID, &::platform::settings::CreateTypeRegistry},
      {quon::ISerializableTypeRegistrar::IID, &::platform::settings::CreateTypeRegistry},
      {quon::IStorageFactory::IID, &::platform::settings::CreateStorageFactory},
      {quon::IJsonStorageFactory::IID, &::platform::settings::CreateJsonStorageFactory},
      {quon::IStructSerializer::IID, &::platform::settings::CreateStructSerializer},
      // The connection factory (0x8003a97e) joins this list with the transport module.
  };
  return creators;
}

std::mutex& RegisteredCreatorsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<CreatorEntry>& RegisteredCreators() {
  static std::vector<CreatorEntry> creators;
  return creators;
}

std::vector<CreatorEntry> AllCreators() {
  std::vector<CreatorEntry> all = BuiltInCreators();
  std::lock_guard lock(RegisteredCreatorsMutex());
  all.insert(all.end(), RegisteredCreators().begin(), RegisteredCreators().end());
  return all;
}

void ThrowIfFailed(result_t result) {
  if (QUON_FAILED(result)) throw quon::CheckResultFailedException(__FILE__, __LINE__, result);
}

}  // namespace

void RegisterRootServiceCreator(quon::iid_t iid, ServiceCreator creator) {
  std::lock_guard lock(RegisteredCreatorsMutex());
  RegisteredCreators().push_back({iid, creator});
}

std::shared_ptr<RootServices> RootServices::Create(const RootServicesOptions& options) {
  // The product records that travel as held structures between the programs.
  ::platform::settings::RegisterSerializableTypes({vesk::ScanTaskStatistics::typeInfo});
  std::shared_ptr<RootServices> services(new RootServices());
  services->RegisterBuiltIns(options);
  for (const CreatorEntry& entry : AllCreators())
    QUON_TRACE_IF_FAILED(services->Tracer(), services->Create(entry.iid, entry.creator),
                         "Cannot create root service");
  return services;
}

// The allocator and the tracer come first: services made from the locator take both at creation.
void RootServices::RegisterBuiltIns(const RootServicesOptions& options) {
  locator_ = quon::objptr_t<RootServiceLocator>(new RootServiceLocator());
  allocator_ = quon::objptr_t<HeapAllocator>(new HeapAllocator());
  ThrowIfFailed(Register(quon::IAllocator::IID, allocator_.Get()));
  if (options.tracer)
    tracer_ = quon::objptr_t<quon::ITracer>(options.tracer);
  else
    tracer_ = quon::objptr_t<quon::ITracer>(new FileTracer(options.trace));
  ThrowIfFailed(Register(quon::ITracer::IID, tracer_.Get()));

  transport_ = quon::objptr_t<Transport>(new Transport());
  ThrowIfFailed(
      Register(quon::remoting::ITransport::IID, static_cast<quon::remoting::ITransport*>(transport_.Get())));
  RegisterConnectionFactory();
  pluginFramework_ = std::make_shared<PluginFramework>();
  ThrowIfFailed(
      Register(quon::IPluginRootObjectProvider::IID, new PluginRootObjectProvider(pluginFramework_)));
  ThrowIfFailed(Register(quon::IProcessManager::IID, new ProcessManager()));
  ThrowIfFailed(Register(procfs::IParser::IID, new ProcfsParser()));
}

// Only a root-owned product service is trusted; the transport's shut-down breaks every connection.
void RootServices::RegisterConnectionFactory() {
  const quon::objptr_t<remoting::ConnectionFactory> factory(
      new remoting::ConnectionFactory(0, locator_.Get()));
  ThrowIfFailed(Register(quon::remoting::IConnectionFactory::IID, factory.Get()));
  transport_->AddShutdownHook([factory] { factory->CloseAll(); });
}

result_t RootServices::Create(quon::iid_t iid, ServiceCreator creator) {
  if (!creator) return quon::errInvalidArgument;
  quon::IObject* created = nullptr;
  const result_t result = creator(Locator(), &created);
  if (QUON_FAILED(result)) return result;
  const quon::objptr_t<quon::IObject> service = quon::objptr_t<quon::IObject>::Attach(created);
  return service ? Register(iid, service.Get()) : quon::errUnexpected;
}

result_t RootServices::StartPluginFramework(const loader::PluginFrameworkConfiguration* configuration) {
  return pluginFramework_->Start(configuration);
}

result_t RootServices::StopPluginFramework() { return pluginFramework_->Stop(); }

result_t RootServices::StartServiceManager(const loader::ServiceManagerConfiguration* configuration) {
  return serviceManager_.Start(*locator_, configuration);
}

result_t RootServices::StopServiceManager() { return serviceManager_.Stop(*locator_); }

// Reverse order of the start: service manager, plug-in framework, then the services themselves.
void RootServices::Shutdown() {
  if (!locator_) return;
  QUON_TRACE_IF_FAILED(Tracer(), StopServiceManager(), "Cannot stop the service manager");
  StopPluginFramework();
  transport_->Shutdown();
  locator_->Clear();
}

RootServices::~RootServices() { Shutdown(); }

}  // namespace app_core::platform
