// The uninstall command: stops and unregisters the product's service, removes its certificates,
// firewall chain, kernel modules and user groups, and runs the installed package's uninstall program.
#include "supervisor/uninstall_command.h"

#include <memory>
#include <sstream>

#include <boost/filesystem/operations.hpp>

#include "supervisor/arguments.h"
#include "supervisor/commands.h"
#include "supervisor/install_state_lock.h"
#include "supervisor/launcher.h"
#include "supervisor/launcher_operations.h"
#include "supervisor/log.h"
#include "supervisor/service.h"
#include "supervisor/upgrade_state.h"

namespace vesk::supervisor {

struct UninstallCommand::Context {
  ProductPaths productPaths;
  ProductPaths previousProductPaths;
  PatchPaths installedPackage;
  PatchPaths previousInstalledPackage;
  InstallMode mode = InstallMode::Install;
  std::unique_ptr<Service> productService;
  std::unique_ptr<Service> previousProductService;
  std::unique_ptr<Service> agentService;
  bool isSystemd = false;
};

namespace {

constexpr const char* kFirewallTools[] = {"iptables", "ip6tables"};
constexpr const char* kFirewallTables[] = {"filter", "mangle", "nat"};

// The built-in chains of `table` that jump to the bypass chain.
std::vector<const char*> JumpingChains(std::string_view table) {
  if (table == "mangle") return {"PREROUTING", "OUTPUT"};
  return {};
}

// Whether `word` is an unsigned decimal number, an optional sign first.
bool IsRuleNumber(std::string_view word) {
  if (!word.empty() && (word.front() == '+' || word.front() == '-')) word.remove_prefix(1);
  if (word.empty()) return false;
  for (char c : word)
    if (c < '0' || c > '9') return false;
  return true;
}

void RemoveChainFromTable(const char* tool, const char* table) {
  const Path program = ResolvePath(tool);
  std::ostringstream listing;
  const CmdResult listed = RunCommand(&listing, program, "-t", table, "-L", kBypassChain, "--line-numbers");
  if (listed.code != 0) {
    listed.LogIfFailed();
    return;
  }
  LogLine("command output:\n" + listing.str());
  const unsigned rules = CountChainRules(listing.str());
  if (rules > 0) {
    LogLine("Found " + std::to_string(rules) + " rules in " + kBypassChain + " for " + table);
    return;
  }
  for (const char* chain : JumpingChains(table))
    RunCommand(nullptr, program, "-t", table, "-D", chain, "-j", kBypassChain).LogIfFailed();
  RunCommand(nullptr, program, "-t", table, "-F", kBypassChain).LogIfFailed();
  RunCommand(nullptr, program, "-t", table, "-X", kBypassChain).LogIfFailed();
}

}  // namespace

unsigned CountChainRules(const std::string& listing) {
  std::istringstream lines(listing);
  std::string line;
  unsigned count = 0;
  while (std::getline(lines, line)) {
    const auto blank = line.find(' ');
    if (blank == std::string::npos) continue;
    if (IsRuleNumber(std::string_view(line).substr(0, blank))) ++count;
  }
  return count;
}

std::string SavedLogName(const Path& log, std::time_t now) {
  const Path name = log.filename();
  return Format("%1%_%2%%3%", name.stem().string(), static_cast<long long>(now), name.extension().string());
}

UninstallCommand::UninstallCommand(const Launcher& launcher, const Arguments& arguments)
    : launcher(launcher), arguments(arguments) {}

UninstallCommand::~UninstallCommand() = default;

void UninstallCommand::operator()() {
  LogBanner(arguments.GetCommandLine(), '=');
  const ProductPaths productPaths = launcher.GetProductPaths();
  const InstallStateLock lock(productPaths.InstallStateLock());
  const ProductPaths previousProductPaths = launcher.GetZorvPaths();
  Context context{productPaths,
                  previousProductPaths,
                  productPaths.InstallCurrent(),
                  previousProductPaths.InstallCurrent(),
                  InstallMode::Install,
                  nullptr,
                  nullptr,
                  nullptr,
                  IsSystemd()};
  context.mode =
      launcher.DetectUpgradeMode(context.installedPackage.Root(), context.previousInstalledPackage.Root());
  Log("Mode: %1%", InstallModeName(context.mode));
  context.productService = launcher.MakeProductService(context.productPaths);
  context.previousProductService = launcher.MakeProductService(context.previousProductPaths);
  context.agentService = launcher.MakeTorbinService(context.productPaths);

  SaveLauncherLog(context);
  RemoveCertificates(context);
  StopProductService(context);
  RemoveServices(context);
  RemoveBypassChain(context);
  launcher.RunUninstallScript(context.installedPackage);
  launcher.RemoveKernelModules(context.productPaths);
  if (context.agentService) context.agentService->Restart();
  RemoveGroups(context);
  RemovePreviousUpgradeConfig(context);
  RemoveInstallStateLinks(context);

  context.agentService.reset();
  context.previousProductService.reset();
  context.productService.reset();
}

void UninstallCommand::SaveLauncherLog(Context& context) {
  const Path log = context.productPaths.LauncherLog();
  const Path copy = boost::filesystem::temp_directory_path() / SavedLogName(log, std::time(nullptr));
  boost::system::error_code ignored;
  boost::filesystem::create_hard_link(log, copy, ignored);
}

void UninstallCommand::RemoveCertificates(Context& context) {
  RunCommand(nullptr, context.installedPackage.CertManagerExecutable(), "--remove-all").LogIfFailed();
}

void UninstallCommand::StopProductService(Context& context) { context.productService->Stop(); }

void UninstallCommand::RemoveServices(Context& context) {
  context.productService->Disable();
  if (context.mode == InstallMode::UpgradeWithRenaming) context.previousProductService->Enable();
  if (context.isSystemd) {
    launcher.RemoveFile(context.productPaths.ServiceUnitFile());
    launcher.RemoveFile(context.productPaths.SupervisorServiceUnitFile());
    launcher.ReloadSystemd();
  } else {
    launcher.RemoveFile(context.productPaths.InitScript());
    launcher.RemoveFile(context.productPaths.SupervisorInitScript());
  }
}

void UninstallCommand::RemoveBypassChain(Context&) {
  for (const char* tool : kFirewallTools)
    for (const char* table : kFirewallTables) RemoveChainFromTable(tool, table);
}

void UninstallCommand::RemoveGroups(Context&) {
  const Path groupdel = ResolvePath("groupdel");
  for (const auto& group : launcher.GetProductGroups()) RunCommand(nullptr, groupdel, group).LogIfFailed();
}

void UninstallCommand::RemovePreviousUpgradeConfig(Context& context) {
  if (context.mode == InstallMode::UpgradeWithRenaming)
    launcher.RemoveFile(context.previousProductPaths.UpgradeIniFile());
}

// Left in place, install-current would have a later start run (or hand over from the previous line to)
// a product that is uninstalled. The trees are the package manager's; only the links go.
void UninstallCommand::RemoveInstallStateLinks(Context& context) {
  for (const Path& link : InstallStateLinks(context.productPaths)) {
    boost::system::error_code error;
    if (boost::filesystem::is_symlink(boost::filesystem::symlink_status(link, error)))
      launcher.RemoveFile(link);
  }
}

}  // namespace vesk::supervisor
