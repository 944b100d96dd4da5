// The two service-manager forms of Service and the factory that picks one for the host.
#include "supervisor/service.h"

#include <utility>

#include "supervisor/commands.h"
#include "supervisor/log.h"

namespace vesk::supervisor {

BaseService::BaseService(std::string name) : name(std::move(name)) {}

InitService::InitService(std::string name, std::string servicePath, std::string chkconfigPath)
    : BaseService(std::move(name)),
      servicePath(std::move(servicePath)),
      chkconfigPath(std::move(chkconfigPath)) {}

void InitService::Enable() { RunCommand(nullptr, chkconfigPath, "--add", name).Check(); }

void InitService::Disable() { RunCommand(nullptr, chkconfigPath, "--del", name).Check(); }

void InitService::Start() { RunCommand(nullptr, servicePath, name, "start").Check(); }

void InitService::Stop() { RunCommand(nullptr, servicePath, name, "stop").Check(); }

std::string InitService::GetRestartCommand() const { return Format("service %1% restart", name); }

void InitService::Restart() { RunCommand(nullptr, servicePath, name, "restart").LogIfFailed(); }

SystemdService::SystemdService(std::string name, std::string systemctlPath)
    : BaseService(std::move(name)), systemctlPath(std::move(systemctlPath)) {}

// The probe's exit code alone decides; its failure is no failure of the operation.
void SystemdService::Enable() {
  if (RunCommand(nullptr, systemctlPath, "is-enabled", name).code == 0) return;
  RunCommand(nullptr, systemctlPath, "enable", name).Check();
}

void SystemdService::Disable() {
  if (RunCommand(nullptr, systemctlPath, "is-enabled", name).code != 0) return;
  RunCommand(nullptr, systemctlPath, "disable", name).Check();
}

void SystemdService::Start() { RunCommand(nullptr, systemctlPath, "start", name).Check(); }

void SystemdService::Stop() { RunCommand(nullptr, systemctlPath, "stop", name).Check(); }

std::string SystemdService::GetRestartCommand() const { return Format("systemctl restart %1%", name); }

// try-restart leaves a stopped unit stopped.
void SystemdService::Restart() { RunCommand(nullptr, systemctlPath, "try-restart", name).LogIfFailed(); }

std::unique_ptr<Service> MakeService(const std::string& name) {
  return detail::MakeService(name, IsSystemd());
}

namespace detail {

std::unique_ptr<Service> MakeService(const std::string& name, bool systemd) {
  if (systemd) return std::make_unique<SystemdService>(name, ResolvePath("systemctl").string());
  // Both tools are required up front, so that a command fails before it changes anything.
  std::string servicePath = ResolvePath("service").string();
  std::string chkconfigPath = ResolvePath("chkconfig").string();
  return std::make_unique<InitService>(name, std::move(servicePath), std::move(chkconfigPath));
}

}  // namespace detail

}  // namespace vesk::supervisor
