// The interfaces of the application-core library: the factory reached through the exported entry
// point, the application loader, and what the loader and the application controller hand each other.
#pragma once

#include <cstdint>

#include "quon/app_core/records.h"
#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "quon/result/codes.h"

namespace app_core {

namespace loader {

namespace application_state {
enum type : std::uint32_t { Starting = 0, Running = 1, Stopping = 2, Stopped = 3 };
}  // namespace application_state

namespace application_control_code {
enum type : std::uint32_t { None = 0, Stop = 1 };
}  // namespace application_control_code

class IApplicationStateReporter : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x2e41c7a5;

  // `timeout` is in milliseconds; a failure ends the run of the caller.
  virtual result_t StateChanged(application_state::type state, std::uint32_t timeout,
                                application_control_code::type controlCode, result_t result) = 0;

 protected:
  ~IApplicationStateReporter() = default;
};

class IApplicationInfrastructureLoader : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x5b9d03e7;

  virtual result_t GetRootServiceLocator(quon::IServiceLocator** locator) = 0;
  // The records are read only during the call.
  virtual result_t InitPluginFramework(const PluginFrameworkConfiguration* configuration) = 0;
  virtual result_t DeinitPluginFramework() = 0;
  virtual result_t Reserved1() { return quon::errNotImplemented; }
  virtual result_t Reserved2() { return quon::errNotImplemented; }
  virtual result_t InitServiceManager(const ServiceManagerConfiguration* configuration) = 0;
  virtual result_t DeinitServiceManager() = 0;

 protected:
  ~IApplicationInfrastructureLoader() = default;
};

class IApplicationController : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x06509d9b;

  // Not called by the platform loader; controllers need not answer it.
  virtual result_t Initialize() { return quon::errNotImplemented; }
  // Runs the whole application once on the calling thread and returns its result.
  virtual result_t Run(IApplicationInfrastructureLoader* loader, IApplicationStateReporter* reporter) = 0;
  virtual result_t Terminate() = 0;

 protected:
  ~IApplicationController() = default;
};

}  // namespace loader

// The class identifier handed to quonGetObjectFactory for the application loader's factory.
inline constexpr quon::iid_t kApplicationLoaderFactoryId = 0x79470e9c;

class IObjectFactory : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x1f6a2b3d;

  // `locator` is null from the control program.
  virtual result_t CreateInstance(quon::IServiceLocator* locator, quon::iid_t iid, void** object) = 0;

 protected:
  ~IObjectFactory() = default;
};

class IApplicationLoader : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x8a2f6563;

  // Runs `controller` once and returns its result, or a failure of the loader's own.
  virtual result_t RunApplication(const loader::ApplicationParameters* parameters,
                                  const loader::RunOptions* options,
                                  const loader::CoreDumpSettings* dumpSettings,
                                  const quon::types::string16_t* reserved,
                                  loader::IApplicationController* controller) = 0;

 protected:
  ~IApplicationLoader() = default;
};

// The one exported entry point of the application-core library.
using GetObjectFactoryFunction = result_t (*)(quon::IServiceLocator* locator, quon::iid_t classId,
                                              IObjectFactory** factory);

}  // namespace app_core
