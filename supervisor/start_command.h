// The start command: the launcher's default command. It requires the accepted end-user agreement,
// drives the upgrade state kept in the install-state links one transition at a time and runs the
// product (integrity checks, kernel modules, the watchdog server).
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <boost/property_tree/ptree.hpp>

#include "supervisor/commands.h"
#include "supervisor/launcher_operations.h"
#include "supervisor/patch_manifest.h"
#include "supervisor/product_paths.h"
#include "supervisor/service.h"
#include "supervisor/upgrade_state.h"

namespace vesk::supervisor {

class Launcher;
class Arguments;

class StartCommand {
 public:
  // The exit code: 0 the watchdog server was started, 2 it was already running.
  using Result = std::int32_t;

  // Everything one run knows; built at the start of operator() and gone when it returns.
  struct Context {
    Context(ProductPaths product, ProductPaths previousProduct);

    ProductPaths productPaths;
    ProductPaths previousProductPaths;
    PatchPaths installedPackage;
    PatchPaths previousInstalledPackage;
    InstallMode mode = InstallMode::Install;
    std::unique_ptr<Service> productService;
    std::unique_ptr<Service> previousProductService;
    std::unique_ptr<Service> agentService;  // absent when the agent is not installed
    bool isSystemd = false;
    boost::property_tree::ptree productSettings;
    UpgradeState upgradeState = vesk::types::UpgradeState::NotInstalled;
    Version version;
    std::string packageType;
    std::vector<std::string> packagesToRemove;
  };

  StartCommand(const Launcher& launcher, const Arguments& arguments);
  ~StartCommand();

  int operator()();

 private:
  Result UpgradeLoop(Context& context);
  [[noreturn]] void ExecLauncher(Path path);

  Result HandleInstalled(Context& context);
  std::optional<Result> HandlePackageReconfigured(Context& context);
  [[noreturn]] void HandleUpgrade(Context& context);
  std::optional<Result> HandleStart(Context& context);
  [[noreturn]] void HandleStartFailed(Context& context);
  void RollBack(Context& context);

  void ChangeUpgradeState(Context& context, UpgradeState to);
  void PreparePackage(Context& context);
  void InstallPackage(Context& context);
  CmdResult UninstallPackage(Context& context);
  void RestartAgent(Context& context);
  void UpdateSystemdUnit(Context& context);
  std::vector<std::string> GetPackagesToRemove(Context& context);
  void RemovePreviousPackages(Context& context);
  void CompleteRenaming(Context& context);
  void FinishPendingRemovals(Context& context);
  [[noreturn]] void ExecInstalledLauncher(Context& context);
  [[noreturn]] void ExecPreviousLauncher(Context& context);
  bool LogKernelModuleState(Context& context);
  void SendInstallError(Context& context);
  void SendRollbackCompleted(Context& context);
  void SendRollbackError(Context& context);

  // Running the product.
  Result RunProduct(Context& context);
  void CheckIntegrity(Context& context);
  void CheckZorvIntegrityManifest(Context& context);
  void CheckTorbinIntegrityManifest(Context& context);
  void CheckIntegrityInChild(Context& context, const Path& manifest, const char* moduleName);
  bool RunIntegrityCheck(Context& context, const Path& manifest);
  void PrepareKernelModules(Context& context);
  void BuildKernelModules(Context& context);
  bool KernelModulesExist(Context& context);

  const Launcher& launcher;
  const Arguments& arguments;
};

namespace detail {

// Runs `body` in a forked child that ends with status 0 however the body ends, without running the
// exit handlers of the process it was forked from. Returns the child's pid, or 0 when fork failed
// without an error number; throws std::system_error "fork syscall failed" otherwise.
pid_t RunInBackground(const std::function<void()>& body);

// Whether the product's kernel module is loaded: its version file exists.
bool IsKernelModuleLoaded(const Path& versionFile = "/proc/trovex_oas.version");

// The first start after an upgrade runs the starter with settings import and detailed traces.
bool IsFirstStartAfterUpgrade(UpgradeState state, InstallMode mode);

// The watchdog server's level for a "TraceLevel" name of the application settings; an unknown name
// throws "There is no such 'TraceLevel::Type' value: <name>".
std::string WatchdogTraceLevel(const std::string& traceLevelName);

// The watchdog server's whole argument vector, the program first.
std::vector<std::string> WatchdogArguments(const ProductPaths& productPaths,
                                           const PatchPaths& installedPackage,
                                           const boost::property_tree::ptree& productSettings,
                                           const std::string& watchdogTraceLevel,
                                           bool firstStartAfterUpgrade);

// "dpkg -P" for the package type "deb" exactly, else "rpm -e", followed by the packages.
std::vector<std::string> PurgeArguments(const std::string& packageType,
                                        const std::vector<std::string>& packages);

// The previous product line's packages to purge after a renaming upgrade: its package, then its
// graphical package when that program is installed. Names of the product's own packages, and texts
// that are no package names (empty, or read as an option), are left out.
std::vector<std::string> PackagesToRemove(const PatchManifest& previousManifest, bool guiInstalled);

// Whether an os-release text names a configuration for which no kernel modules are built.
bool RefusesKernelModuleBuild(const std::string& osRelease);

// Every file exists (links followed); true for none.
bool AllFilesExist(const std::vector<Path>& files);

}  // namespace detail

}  // namespace vesk::supervisor
