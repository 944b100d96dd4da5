// System service control: one interface over the host's service manager, with a systemd form driven
// through systemctl and a SysV-init form driven through service and chkconfig.
#pragma once

#include <memory>
#include <string>

namespace vesk::supervisor {

// A registered system service. Every operation but GetRestartCommand runs the service manager's tools
// to completion; Enable, Disable, Start and Stop throw on a non-zero exit code, Restart only logs it.
class Service {
 public:
  virtual ~Service() = default;
  virtual void Enable() = 0;
  virtual void Disable() = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  // A shell command text that restarts the service, naming the tool without a directory.
  virtual std::string GetRestartCommand() const = 0;
  virtual void Restart() = 0;
};

// Holds the name the service manager knows the service by; never created by itself.
class BaseService : public Service {
 public:
  const std::string& GetName() const { return name; }

 protected:
  explicit BaseService(std::string name);

  const std::string name;
};

// A service of a SysV-init host.
class InitService : public BaseService {
 public:
  InitService(std::string name, std::string servicePath, std::string chkconfigPath);

  void Enable() override;
  void Disable() override;
  void Start() override;
  void Stop() override;
  std::string GetRestartCommand() const override;
  void Restart() override;

 private:
  const std::string servicePath;
  const std::string chkconfigPath;
};

// A unit of a systemd host.
class SystemdService : public BaseService {
 public:
  SystemdService(std::string name, std::string systemctlPath);

  void Enable() override;
  void Disable() override;
  void Start() override;
  void Stop() override;
  std::string GetRestartCommand() const override;
  void Restart() override;

 private:
  const std::string systemctlPath;
};

// The service object for `name` on this host (IsSystemd decides the kind); the tools are resolved on
// the search path now, and a missing one throws "%1% not found".
std::unique_ptr<Service> MakeService(const std::string& name);

namespace detail {

// MakeService for a host kind given by the caller.
std::unique_ptr<Service> MakeService(const std::string& name, bool systemd);

}  // namespace detail

}  // namespace vesk::supervisor
