// The application loader and what it hands the controller: an infrastructure loader over the root
// services of the run, and a state reporter.
#pragma once

#include <memory>

#include "platform/app_core/root_services.h"
#include "quon/app_core/interfaces.h"
#include "quon/object/object.h"

namespace app_core::platform {

class InfrastructureLoader final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, loader::IApplicationInfrastructureLoader> {
 public:
  explicit InfrastructureLoader(std::shared_ptr<RootServices> services) : services_(std::move(services)) {}

  result_t GetRootServiceLocator(quon::IServiceLocator** locator) override;
  result_t InitPluginFramework(const loader::PluginFrameworkConfiguration* configuration) override;
  result_t DeinitPluginFramework() override;
  result_t InitServiceManager(const loader::ServiceManagerConfiguration* configuration) override;
  result_t DeinitServiceManager() override;

 private:
  const std::shared_ptr<RootServices> services_;
};

class StateReporter final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, loader::IApplicationStateReporter> {
 public:
  explicit StateReporter(quon::ITracer* tracer) : tracer_(tracer) {}

  // Every report is accepted.
  result_t StateChanged(loader::application_state::type state, std::uint32_t timeout,
                        loader::application_control_code::type controlCode, result_t result) override;

 private:
  const quon::objptr_t<quon::ITracer> tracer_;
};

// Runs `controller` once over a fresh set of root services and returns its result.
result_t RunController(const RootServicesOptions& options, loader::IApplicationController* controller);

class ApplicationLoader final : public quon::SimpleObjectBase<quon::NoServiceStrategy, IApplicationLoader> {
 public:
  // The trace-file entry of `parameters` sets up the tracer; run options and dump settings are accepted
  // as they are.
  result_t RunApplication(const loader::ApplicationParameters* parameters, const loader::RunOptions* options,
                          const loader::CoreDumpSettings* dumpSettings,
                          const quon::types::string16_t* reserved,
                          loader::IApplicationController* controller) override;
};

class ApplicationLoaderFactory final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, IObjectFactory> {
 public:
  // Makes the application loader; any other interface answers 0x80000001.
  result_t CreateInstance(quon::IServiceLocator* locator, quon::iid_t iid, void** object) override;
};

// The body of the exported quonGetObjectFactory; 0x80000100 (class not found) for another class id.
result_t GetObjectFactory(quon::IServiceLocator* locator, quon::iid_t classId, IObjectFactory** factory);

}  // namespace app_core::platform
