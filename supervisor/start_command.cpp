// The start command's body and its upgrade loop: one handler per upgrade state, each moving the state
// on by at most one transition, and the re-execution of the launcher of the tree that became current.
#include "supervisor/start_command.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <boost/algorithm/string/join.hpp>
#include <boost/filesystem/operations.hpp>

#include "localization/localization.h"
#include "supervisor/agreements.h"
#include "supervisor/arguments.h"
#include "supervisor/install_state_lock.h"
#include "supervisor/launcher.h"
#include "supervisor/log.h"
#include "supervisor/offline_events.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::supervisor {

namespace {

namespace fs = boost::filesystem;
namespace state = vesk::types::UpgradeState;
using vesk::types::AdditionalName::PatchVersion;
using vesk::types::AdditionalName::Reason;

std::string Tr(Msg id) { return TranslationInnards::Tr(id, 0); }

[[noreturn]] void ThrowUnexpectedState() {
  VELT_LAUNCHER_THROW(std::logic_error("Unexpected upgrade state"));
}

}  // namespace

StartCommand::Context::Context(ProductPaths product, ProductPaths previousProduct)
    : productPaths(std::move(product)),
      previousProductPaths(std::move(previousProduct)),
      installedPackage(productPaths.InstallCurrent()),
      previousInstalledPackage(previousProductPaths.InstallCurrent()) {}

StartCommand::StartCommand(const Launcher& launcher, const Arguments& arguments)
    : launcher(launcher), arguments(arguments) {}

StartCommand::~StartCommand() = default;

int StartCommand::operator()() {
  LogBanner(arguments.GetCommandLine(), '=');
  const InstallStateLock lock(launcher.GetProductPaths().InstallStateLock());

  Context context(launcher.GetProductPaths(), launcher.GetZorvPaths());
  context.mode =
      launcher.DetectUpgradeMode(context.installedPackage.Root(), context.previousInstalledPackage.Root());
  context.isSystemd = IsSystemd();
  Log("Mode: %1%", InstallModeName(context.mode));

  launcher.InitLocalization(context.installedPackage);
  Log("Language: %1%", vesk::GetLanguage());

  context.productService = launcher.MakeProductService(context.productPaths);
  context.previousProductService = launcher.MakeProductService(context.previousProductPaths);
  context.agentService = launcher.MakeTorbinService(context.productPaths);

  context.version = launcher.GetPatchVersion(context.installedPackage);
  Log("Version: %1%", VersionText(context.version));

  context.packagesToRemove = GetPackagesToRemove(context);
  Log("Packages to remove: %1%", boost::algorithm::join(context.packagesToRemove, ", "));

  Agreements agreements;
  launcher.ReadAgreements(context.productPaths.AgreementsFile(), agreements);
  if (!agreements.ContainsEula(kEulaAgreementId)) {
    VELT_LAUNCHER_THROW(std::logic_error(Tr(msg::ShowEulaHeader)));
  }

  // From here on the command writes only to the launcher log.
  launcher.terminalOutput.close();
  launcher.terminalError.close();

  launcher.ReadIni(context.productPaths.ConfigFile(), context.productSettings);
  context.packageType = context.productSettings.get<std::string>("General.PackageType");
  Log("Package type: %1%", context.packageType);

  LogLine("Starting product ...");
  FinishPendingRemovals(context);
  return UpgradeLoop(context);
}

StartCommand::Result StartCommand::UpgradeLoop(Context& context) {
  for (;;) {
    context.upgradeState = launcher.GetUpgradeState();
    switch (context.upgradeState) {
      case state::Installed:
        return HandleInstalled(context);
      case state::PackageReconfigured:
        if (const std::optional<Result> result = HandlePackageReconfigured(context)) {
          return *result;
        }
        break;
      case state::Upgrade:
        HandleUpgrade(context);
      case state::Start:
        if (const std::optional<Result> result = HandleStart(context)) {
          return *result;
        }
        break;
      case state::StartFailed:
        HandleStartFailed(context);
      case state::RollingBack:
        RollBack(context);
        break;
      case state::RolledBack:
      case state::UpgradeWithRenaming:
        return RunProduct(context);
      default:
        ThrowUnexpectedState();
    }
  }
}

void StartCommand::ExecLauncher(Path path) {
  path = fs::canonical(path);
  Log("Executing launcher %1% ...", path);
  std::string program = path.string();
  char* const argv[] = {program.data(), nullptr};
  errno = 0;
  ::execv(program.c_str(), argv);
  if (const int error = errno; error != 0) {
    VELT_LAUNCHER_THROW(std::system_error(error, std::system_category(), Format("Can't exec %1%", path)));
  }
  std::exit(1);
}

StartCommand::Result StartCommand::HandleInstalled(Context& context) {
  const bool renaming = context.mode == InstallMode::UpgradeWithRenaming;
  if (renaming) {
    LogLine("Prepare upgrade with renaming ...");
    context.productService->Enable();
    context.previousProductService->Disable();
    context.previousProductService->Stop();
    LogLine("Upgrade with renaming prepared");
  }

  Result result = 0;
  std::exception_ptr failure;
  try {
    result = RunProduct(context);
  } catch (...) {
    failure = std::current_exception();
    LogLine(CurrentExceptionText());
  }

  if (failure) {
    if (renaming) {
      SendInstallError(context);
      bool rolledBack = false;
      try {
        LogLine("Rolling back to previous product ...");
        context.previousProductService->Enable();
        context.productService->Disable();
        context.previousProductService->Start();
        LogLine("Rolled back to previous product");
        rolledBack = true;
      } catch (...) {
        LogLine(CurrentExceptionText());
      }
      if (rolledBack) {
        SendRollbackCompleted(context);
      } else {
        SendRollbackError(context);
      }
    }
    std::rethrow_exception(failure);
  }

  if (renaming) {
    if (!context.packagesToRemove.empty()) {
      RemovePreviousPackages(context);
    }
    CompleteRenaming(context);
  }
  return result;
}

std::optional<StartCommand::Result> StartCommand::HandlePackageReconfigured(Context& context) {
  if (!launcher.UseFanotify(context.productSettings) && LogKernelModuleState(context)) {
    LogLine("Upgrade stopped because UseFanotify=false and kernel module is loaded");
    LogLine("Operating system restart is required to continue upgrade procedure");
    return RunProduct(context);
  }
  UninstallPackage(context).Check();
  ChangeUpgradeState(context, state::Upgrade);
  return std::nullopt;
}

void StartCommand::HandleUpgrade(Context& context) {
  ChangeUpgradeState(context, state::Start);
  ExecInstalledLauncher(context);
}

std::optional<StartCommand::Result> StartCommand::HandleStart(Context& context) {
  Result result = 0;
  try {
    PreparePackage(context);
    result = RunProduct(context);
  } catch (...) {
    LogLine(CurrentExceptionText());
    ChangeUpgradeState(context, state::StartFailed);
    SendInstallError(context);
    return std::nullopt;
  }
  ChangeUpgradeState(context, state::Installed);
  return result;
}

void StartCommand::HandleStartFailed(Context& context) {
  UninstallPackage(context);  // the failed tree goes whatever its uninstall program reports
  ChangeUpgradeState(context, state::RollingBack);
  ExecPreviousLauncher(context);
}

void StartCommand::RollBack(Context& context) {
  try {
    PreparePackage(context);
  } catch (...) {
    LogLine(CurrentExceptionText());
    SendRollbackError(context);
    throw;
  }
  ChangeUpgradeState(context, state::RolledBack);
  SendRollbackCompleted(context);
}

void StartCommand::ChangeUpgradeState(Context& context, UpgradeState to) {
  launcher.SetUpgradeState(context.productPaths, context.upgradeState, to, Path());
}

void StartCommand::PreparePackage(Context& context) {
  launcher.RemoveKernelModules(context.productPaths);
  InstallPackage(context);
  if (context.agentService) {
    RestartAgent(context);
  }
  UpdateSystemdUnit(context);
}

void StartCommand::InstallPackage(Context& context) { launcher.RunInstallScript(context.installedPackage); }

CmdResult StartCommand::UninstallPackage(Context& context) {
  return launcher.RunUninstallScript(context.installedPackage);
}

void StartCommand::RestartAgent(Context& context) {
  try {
    context.agentService->Restart();
  } catch (...) {
    LogLine(CurrentExceptionText());
  }
}

void StartCommand::UpdateSystemdUnit(Context& context) {
  if (!context.isSystemd) {
    return;
  }
  launcher.CopyFile(context.installedPackage.ServiceUnitTemplate(), context.productPaths.ServiceUnitFile());
  launcher.ReloadSystemd();
}

std::vector<std::string> StartCommand::GetPackagesToRemove(Context& context) {
  if (context.mode != InstallMode::UpgradeWithRenaming) {
    return {};
  }
  PatchManifest manifest;
  launcher.ReadPatchManifest(context.previousInstalledPackage, manifest);
  boost::system::error_code error;
  const bool guiInstalled = fs::exists(context.previousInstalledPackage.GuiExecutable(), error);
  return detail::PackagesToRemove(manifest, guiInstalled);
}

void StartCommand::RemovePreviousPackages(Context& context) {
  LogLine("Removing previous product ...");
  RunCommand(detail::PurgeArguments(context.packageType, context.packagesToRemove), nullptr).LogIfFailed();
}

// The previous line's install-current is no package's file, so it outlives the purge; gone, it no
// longer makes later starts and installs take the renaming paths.
void StartCommand::CompleteRenaming(Context& context) {
  launcher.RemoveFile(context.previousInstalledPackage.Root());
}

// A run cut short while it deleted a package tree left a note of it.
void StartCommand::FinishPendingRemovals(Context& context) {
  for (const ProductPaths* paths : {&context.productPaths, &context.previousProductPaths}) {
    launcher.FinishPendingRemoval(paths->PendingRemoval(), InstallStateLinks(*paths));
  }
}

void StartCommand::ExecInstalledLauncher(Context& context) {
  ExecLauncher(context.installedPackage.LauncherExecutable());
}

void StartCommand::ExecPreviousLauncher(Context& context) {
  // A restored package older than the launcher program still has its launcher script.
  Path program = context.installedPackage.LauncherExecutable();
  boost::system::error_code error;
  if (!fs::exists(program, error)) {
    program = context.installedPackage.LauncherScript();
  }
  ExecLauncher(std::move(program));
}

bool StartCommand::LogKernelModuleState(Context&) {
  const bool loaded = detail::IsKernelModuleLoaded();
  LogLine(loaded ? "kernel module is loaded" : "kernel module is not loaded");
  return loaded;
}

void StartCommand::SendInstallError(Context& context) {
  std::vector<ProductPaths> products = {context.productPaths};
  if (context.mode == InstallMode::UpgradeWithRenaming) {
    products.push_back(context.previousProductPaths);
  }
  launcher.SendEventToProducts(
      products, vesk::types::EventName::PatchInstallError,
      {{PatchVersion, VersionText(context.version)}, {Reason, Tr(msg::AppPatchInstallError)}});
}

void StartCommand::SendRollbackCompleted(Context& context) {
  launcher.SendEvent(context.productPaths, vesk::types::EventName::PatchRollbackCompleted,
                     {{PatchVersion, VersionText(context.version)}});
}

void StartCommand::SendRollbackError(Context& context) {
  launcher.SendEvent(
      context.productPaths, vesk::types::EventName::PatchRollbackError,
      {{PatchVersion, VersionText(context.version)}, {Reason, Tr(msg::AppPatchRollbackError)}});
}

namespace detail {

std::vector<std::string> PackagesToRemove(const PatchManifest& previousManifest, bool guiInstalled) {
  const PatchManifest own;
  std::vector<std::string> packages;
  // A name that is empty or starts with '-' is no package name; given to the package tool it would
  // be read as an option.
  const auto add = [&](const std::string& name) {
    if (!name.empty() && name.front() != '-' && name != own.PackageName && name != own.GuiPackageName) {
      packages.push_back(name);
    }
  };
  add(previousManifest.PackageName);
  if (guiInstalled) {
    add(previousManifest.GuiPackageName);
  }
  return packages;
}

}  // namespace detail

}  // namespace vesk::supervisor
