// The application loader: one run of the controller over the root services.
#include "platform/app_core/application_loader.h"

#include "quon/exceptions/boundaries.h"
#include "quon/result/codes.h"
#include "quon/result/result_codes.h"
#include "quon/trace/trace_record.h"

namespace app_core::platform {

// Carries one controller run from the library's entry point to its end. GetObjectFactory hands out
// the factory, the factory makes the loader, and RunApplication turns the parameters into options
// for RunController, which builds the root services and lends them to the controller through two
// small adapters. Calls that start, stop or create something go through CatchAllToResult, so a C++
// exception reaches the caller as a result code.
result_t InfrastructureLoader::GetRootServiceLocator(quon::IServiceLocator** locator) {
  if (!locator) return quon::errInvalidArgument;
  quon::IServiceLocator* root = services_->Locator();
  // The caller gets a reference of its own and must release it.
  root->AddRef();
  *locator = root;
  return quon::sOk;
}

result_t InfrastructureLoader::InitPluginFramework(
    const loader::PluginFrameworkConfiguration* configuration) {
  return quon::CatchAllToResult([&] { return services_->StartPluginFramework(configuration); });
}

result_t InfrastructureLoader::DeinitPluginFramework() {
  return quon::CatchAllToResult([&] { return services_->StopPluginFramework(); });
}

result_t InfrastructureLoader::InitServiceManager(const loader::ServiceManagerConfiguration* configuration) {
  return quon::CatchAllToResult([&] { return services_->StartServiceManager(configuration); });
}

result_t InfrastructureLoader::DeinitServiceManager() {
  return quon::CatchAllToResult([&] { return services_->StopServiceManager(); });
}

result_t StateReporter::StateChanged(loader::application_state::type state, std::uint32_t timeout,
                                     loader::application_control_code::type controlCode, result_t result) {
  quon::TraceRecordHolder holder;
  // The text is put together only when the tracer takes the detail level, so a refused level costs
  // no formatting.
  if (quon::TraceEnabled(&holder, tracer_.Get(), quon::traceLevelDetail)) {
    quon::TraceRecord record;
    record.Begin(&holder);
    record.AppendText("application state ").AppendInt(static_cast<std::int32_t>(state));
    record.AppendText(", timeout ").AppendInt(static_cast<std::int32_t>(timeout));
    record.AppendText(", control code ").AppendInt(static_cast<std::int32_t>(controlCode));
    record.AppendText(", result ").AppendResult({result, &quon::ResultCodeName});
    record.Submit();
  }
  return quon::sOk;
}

result_t RunController(const RootServicesOptions& options, loader::IApplicationController* controller) {
  if (!controller) return quon::errInvalidArgument;
  return quon::CatchAllToResult([&] {
    // Both the local pointer and the infrastructure loader share ownership, so a controller that
    // keeps the loader after Run still holds live services.
    const std::shared_ptr<RootServices> services = RootServices::Create(options);
    const quon::objptr_t<loader::IApplicationInfrastructureLoader> infrastructure(
        new InfrastructureLoader(services));
    const quon::objptr_t<loader::IApplicationStateReporter> reporter(new StateReporter(services->Tracer()));
    const result_t result = controller->Run(infrastructure.Get(), reporter.Get());
    // Shutdown is explicit because a reference kept elsewhere could delay the destructor. It comes
    // after Run, while the controller no longer runs on the services, and the controller's result
    // is the one returned.
    services->Shutdown();
    return result;
  });
}

result_t ApplicationLoader::RunApplication(const loader::ApplicationParameters* parameters,
                                           const loader::RunOptions*, const loader::CoreDumpSettings*,
                                           const quon::types::string16_t*,
                                           loader::IApplicationController* controller) {
  if (!parameters || !controller) return quon::errInvalidArgument;
  return quon::CatchAllToResult([&] {
    RootServicesOptions options;
    // Only the trace options come from the parameters; the other root service options keep their
    // defaults.
    options.trace = MakeTraceFileOptions(*parameters);
    return RunController(options, controller);
  });
}

result_t ApplicationLoaderFactory::CreateInstance(quon::IServiceLocator*, quon::iid_t iid, void** object) {
  if (!object) return quon::errInvalidArgument;
  *object = nullptr;
  // Checked before anything is created, and after the output is nulled, so a refusal leaves a null
  // pointer and no object.
  if (iid != IApplicationLoader::IID && iid != quon::IObject::IID) return quon::errInterfaceNotSupported;
  return quon::CatchAllToResult([&] {
    const quon::objptr_t<ApplicationLoader> created(new ApplicationLoader());
    // QueryInterface gives the caller its own reference; the local pointer drops its hold on
    // return.
    return created->QueryInterface(iid, object);
  });
}

result_t GetObjectFactory(quon::IServiceLocator*, quon::iid_t classId, IObjectFactory** factory) {
  if (!factory) return quon::errInvalidArgument;
  *factory = nullptr;
  if (classId != kApplicationLoaderFactoryId) return quon::errClassNotFound;
  return quon::CatchAllToResult([&] {
    const quon::objptr_t<ApplicationLoaderFactory> created(new ApplicationLoaderFactory());
    return created->QueryInterface(IObjectFactory::IID, reinterpret_cast<void**>(factory));
  });
}

}  // namespace app_core::platform
