// Everything the root service locator serves, built for one run of an application: allocator, tracer,
// transport, plug-in root object provider, process manager, procfs parser, the service manager's
// storage while it runs, and the services that later modules register.
#pragma once

#include <memory>

#include "platform/app_core/file_tracer.h"
#include "platform/app_core/heap_allocator.h"
#include "platform/app_core/plugin_framework.h"
#include "platform/app_core/root_locator.h"
#include "platform/app_core/service_manager.h"
#include "platform/app_core/transport.h"
#include "quon/app_core/records.h"

namespace app_core::platform {

// Creates a service with a reference for the caller; the locator already serves allocator and tracer.
using ServiceCreator = result_t (*)(quon::IServiceLocator* locator, quon::IObject** service);

// Adds a service to every root locator built afterwards in this process.
void RegisterRootServiceCreator(quon::iid_t iid, ServiceCreator creator);

struct RootServicesOptions {
  TraceFileOptions trace;
  // When set, served instead of the trace-file tracer (tests record traces this way).
  quon::ITracer* tracer = nullptr;
};

class RootServices {
 public:
  // Throws when a built-in service cannot be made; a failing registered creator is traced and skipped.
  static std::shared_ptr<RootServices> Create(const RootServicesOptions& options);
  RootServices(const RootServices&) = delete;
  RootServices& operator=(const RootServices&) = delete;
  ~RootServices();

  quon::IServiceLocator* Locator() const { return locator_.Get(); }
  quon::ITracer* Tracer() const { return tracer_.Get(); }
  HeapAllocator& Allocator() const { return *allocator_; }
  Transport& GetTransport() const { return *transport_; }

  result_t Register(quon::iid_t iid, quon::IObject* service) { return locator_->Register(iid, service); }
  result_t Create(quon::iid_t iid, ServiceCreator creator);

  result_t StartPluginFramework(const loader::PluginFrameworkConfiguration* configuration);
  result_t StopPluginFramework();
  result_t StartServiceManager(const loader::ServiceManagerConfiguration* configuration);
  result_t StopServiceManager();

  // Stops what the application left running and drops every service; the destructor does it too.
  void Shutdown();

 private:
  RootServices() = default;
  void RegisterBuiltIns(const RootServicesOptions& options);
  void RegisterConnectionFactory();

  quon::objptr_t<RootServiceLocator> locator_;
  quon::objptr_t<HeapAllocator> allocator_;
  quon::objptr_t<quon::ITracer> tracer_;
  quon::objptr_t<Transport> transport_;
  std::shared_ptr<PluginFramework> pluginFramework_;
  ServiceManager serviceManager_;
};

}  // namespace app_core::platform
