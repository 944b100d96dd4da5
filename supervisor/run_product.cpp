// Running the product: the background integrity checks, the kernel modules for the running kernel and
// the watchdog server with its command line built from the product's settings.
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/ptree.hpp>

#include "localization/message_format.h"
#include "supervisor/launcher.h"
#include "supervisor/log.h"
#include "supervisor/offline_events.h"
#include "supervisor/start_command.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/install_state.h"
#include "vesk_common/types/enum_name_registry.h"
#include "vesk_common/types/enum_value_names.h"

namespace vesk::supervisor {

namespace {

namespace fs = boost::filesystem;
using vesk::types::AdditionalName::LogPath;
using vesk::types::AdditionalName::Reason;
using vesk::types::TraceLevel::Type;

const char* const kOsReleaseFile = "/etc/os-release";

// An option of the watchdog server whose value comes from "Watchdog.<key>" of the product ini.
struct ConfiguredOption {
  const char* option;
  const char* key;
  const char* defaultValue;
};

constexpr ConfiguredOption kConfiguredOptions[] = {
    {"--n-restart", "Watchdog.MaxRestartCount", "5"},
    {"--activity-timeout", "Watchdog.ActivityTimeout", "2m"},
    {"--startup-timeout", "Watchdog.StartupTimeout", "3m"},
    {"--register-timeout", "Watchdog.RegisterTimeout", "500ms"},
    {"--master-timeout", "Watchdog.ConnectTimeout", "3m"},
    {"--timeout-after-shutdown-signal", "Watchdog.TimeoutAfterShutdown", "2m"},
    {"--timeout-after-headshot-signal", "Watchdog.TimeoutAfterHeadshot", "2m"},
    {"--timeout-after-kill-signal", "Watchdog.TimeoutAfterKill", "2d"},
    {"--max-used-mem", "Watchdog.MaxMemory", "highest/2048MB/50%"},
    {"--max-used-vmem", "Watchdog.MaxVirtualMemory", "off"},
    {"--max-used-swap", "Watchdog.MaxSwapMemory", "off"},
};

const std::map<Type, std::string>& WatchdogLevels() {
  static const std::map<Type, std::string> levels = {
      {vesk::types::TraceLevel::None, "0"},
      {vesk::types::TraceLevel::NotDetailed, "800"},
      {vesk::types::TraceLevel::Detailed, "800"},
      {vesk::types::TraceLevel::MediumDetailed, "800"},
  };
  return levels;
}

std::vector<std::pair<std::string, std::string>> WatchdogOptions(const ProductPaths& productPaths,
                                                                 const boost::property_tree::ptree& settings,
                                                                 const std::string& traceLevel) {
  std::vector<std::pair<std::string, std::string>> options = {
      {"--trace-level", traceLevel},
      {"--trace-file", productPaths.WdserverLog().string()},
      {"--trace-max-file-size", "100MB"},
      {"--trace-max-file-count", "5"},
      {"--failed-kill", "NONE"},
      {"--wdsock", productPaths.WdserverSocket().string()},
      {"--shutdown-signal", "15"},
      {"--headshot-signal", "6"},
      {"--umask", "63"},
      {"-p", productPaths.WdserverPidFile().string()},
  };
  for (const ConfiguredOption& configured : kConfiguredOptions) {
    options.emplace_back(configured.option,
                         settings.get<std::string>(configured.key, configured.defaultValue));
  }
  return options;
}

}  // namespace

StartCommand::Result StartCommand::RunProduct(Context& context) {
  const bool firstStart = detail::IsFirstStartAfterUpgrade(context.upgradeState, context.mode);
  Log("First start after upgrade: %1%", firstStart);
  CheckIntegrity(context);
  PrepareKernelModules(context);

  boost::property_tree::ptree appSettings;
  launcher.ReadAppSettings(context.installedPackage, appSettings);
  const std::string traceLevel =
      detail::WatchdogTraceLevel(appSettings.get<std::string>("TraceLevel", "None"));

  const CmdResult result =
      RunCommand(detail::WatchdogArguments(context.productPaths, context.installedPackage,
                                           context.productSettings, traceLevel, firstStart),
                 nullptr);
  if (result.code == 2) {
    LogLine("wdserver already started!");
    return 2;
  }
  result.Check();
  LogLine("wdserver started!");
  return 0;
}

void StartCommand::CheckIntegrity(Context& context) {
  CheckZorvIntegrityManifest(context);
  boost::system::error_code error;
  if (fs::exists(context.productPaths.AgentDir(), error)) {
    CheckTorbinIntegrityManifest(context);
  }
}

void StartCommand::CheckZorvIntegrityManifest(Context& context) {
  CheckIntegrityInChild(context, context.installedPackage.IntegrityManifestFile(), "velt");
}

void StartCommand::CheckTorbinIntegrityManifest(Context& context) {
  CheckIntegrityInChild(context, context.productPaths.AgentIntegrityManifestFile(), "torbind");
}

void StartCommand::CheckIntegrityInChild(Context& context, const Path& manifest, const char* moduleName) {
  // The check runs on while the product starts; nobody waits for it.
  detail::RunInBackground([&] {
    if (!RunIntegrityCheck(context, manifest)) {
      const std::string reason =
          FormatMessage(msg::AppModuleIntegrityCheckFailed, 0, std::string(moduleName));
      launcher.SendEvent(context.productPaths, vesk::types::EventName::IntegrityCheckFailed,
                         {{Reason, reason}});
    }
  });
}

bool StartCommand::RunIntegrityCheck(Context& context, const Path& manifest) {
  return RunCommand(nullptr, context.installedPackage.IntegrityCheckTool(), "-v", "-m", manifest).code == 0;
}

void StartCommand::PrepareKernelModules(Context& context) {
  if (launcher.UseFanotify(context.productSettings)) {
    LogLine("Skip kernel modules build");
  } else if (KernelModulesExist(context)) {
    LogLine("Kernel modules already exists");
  } else {
    BuildKernelModules(context);
  }
}

void StartCommand::BuildKernelModules(Context& context) {
  std::string osRelease;
  if (!ReadFileText(kOsReleaseFile, osRelease) && detail::RefusesKernelModuleBuild(osRelease)) {
    VELT_LAUNCHER_THROW(std::logic_error("Can't build kernel modules for this configuration"));
  }

  const Path buildLog = context.productPaths.PrepareModuleLog();
  try {
    std::ofstream output(buildLog.string(), std::ios::out | std::ios::trunc);
    // Without its own log the script's output goes to the launcher log rather than nowhere.
    if (!output.is_open())
      Log("Can't open %1%. Reason: %2%", buildLog, std::system_category().message(errno));
    RunCommand(output.is_open() ? &output : nullptr, context.installedPackage.PrepareModuleScript()).Check();
    if (!KernelModulesExist(context)) {
      VELT_LAUNCHER_THROW(std::runtime_error("Kernel modules not found"));
    }
  } catch (...) {
    // The product starts without its modules; the service reports the build failure.
    LogLine(CurrentExceptionText());
    launcher.SendEvent(
        context.productPaths, vesk::types::EventName::KernelModuleBuildFailed,
        {{Reason, TranslationInnards::Tr(msg::AppKernelModuleBuildFailed, 0)}, {LogPath, buildLog.string()}});
    return;
  }
  LogLine("Kernel modules have built");
}

bool StartCommand::KernelModulesExist(Context& context) {
  return detail::AllFilesExist(launcher.GetKernelModuleFiles(context.productPaths));
}

namespace detail {

pid_t RunInBackground(const std::function<void()>& body) {
  errno = 0;
  const pid_t pid = ::fork();
  if (pid < 0) {
    if (const int error = errno; error != 0) {
      VELT_LAUNCHER_THROW(std::system_error(error, std::system_category(), "fork syscall failed"));
    }
    return 0;
  }
  if (pid > 0) return pid;
  // The child's outcome is what the body wrote: whatever happens, it ends here with status 0, and
  // without the exit handlers and static destructors of the launcher whose copy it is.
  try {
    body();
  } catch (...) {
  }
  _exit(0);
}

bool IsKernelModuleLoaded(const Path& versionFile) {
  return tools::IsKernelModuleLoaded(versionFile.c_str());
}

bool IsFirstStartAfterUpgrade(UpgradeState state, InstallMode mode) {
  return state == vesk::types::UpgradeState::Start ||
         (state == vesk::types::UpgradeState::Installed && mode == InstallMode::UpgradeWithRenaming);
}

std::string WatchdogTraceLevel(const std::string& traceLevelName) {
  return WatchdogLevels().at(vesk::types::FromString<Type>(traceLevelName));
}

std::vector<std::string> WatchdogArguments(const ProductPaths& productPaths,
                                           const PatchPaths& installedPackage,
                                           const boost::property_tree::ptree& productSettings,
                                           const std::string& watchdogTraceLevel,
                                           bool firstStartAfterUpgrade) {
  std::vector<std::string> arguments = {installedPackage.WdserverExecutable().string()};
  for (auto& [option, value] : WatchdogOptions(productPaths, productSettings, watchdogTraceLevel)) {
    arguments.push_back(std::move(option));
    arguments.push_back(std::move(value));
  }
  arguments.insert(arguments.end(), {"-d", "-e", installedPackage.StarterExecutable().string()});
  if (firstStartAfterUpgrade) {
    arguments.insert(
        arguments.end(),
        {"--trace-level", vesk::types::ToString(vesk::types::TraceLevel::Detailed), "--import-settings"});
  }
  return arguments;
}

std::vector<std::string> PurgeArguments(const std::string& packageType,
                                        const std::vector<std::string>& packages) {
  std::vector<std::string> arguments;
  if (packageType == "deb") {
    arguments = {"dpkg", "-P"};
  } else {
    arguments = {"rpm", "-e"};
  }
  arguments.insert(arguments.end(), packages.begin(), packages.end());
  return arguments;
}

bool RefusesKernelModuleBuild(const std::string& osRelease) {
  return osRelease.find("ID=astra") != std::string::npos;
}

bool AllFilesExist(const std::vector<Path>& files) {
  for (const Path& file : files) {
    boost::system::error_code error;
    if (!fs::exists(file, error)) {
      return false;
    }
  }
  return true;
}

}  // namespace detail

}  // namespace vesk::supervisor
