// The uninstall command: takes back what the installation and the running product changed outside
// the package tree (services, certificates, firewall chain, kernel modules, user groups) and drops the
// install-state links.
#pragma once

#include <ctime>
#include <string>

#include "supervisor/product_paths.h"

namespace vesk::supervisor {

class Launcher;
class Arguments;

class UninstallCommand {
 public:
  // Everything one run works with; defined with the steps.
  struct Context;

  UninstallCommand(const Launcher& launcher, const Arguments& arguments);
  ~UninstallCommand();

  void operator()();

 private:
  void SaveLauncherLog(Context& context);
  void RemoveCertificates(Context& context);
  void StopProductService(Context& context);
  void RemoveServices(Context& context);
  void RemoveBypassChain(Context& context);
  void RemoveGroups(Context& context);
  void RemovePreviousUpgradeConfig(Context& context);
  void RemoveInstallStateLinks(Context& context);

  const Launcher& launcher;
  const Arguments& arguments;
};

// The product's firewall chain, emptied and deleted by the uninstall command.
inline constexpr const char* kBypassChain = "velt_bypass";

// The number of rule lines in an "iptables -L <chain> --line-numbers" listing: lines whose first word
// (before the first blank) is a decimal number.
unsigned CountChainRules(const std::string& listing);

// The name under which the uninstall command keeps a copy of `log`: its stem, "_", `now` in seconds
// since the epoch, its extension.
std::string SavedLogName(const Path& log, std::time_t now);

}  // namespace vesk::supervisor
