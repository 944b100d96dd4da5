// The install command: groups, the package's install program, initial data, agreements, event
// database, service registration and the install-state links, then the closing advice to the user.
#include "supervisor/install_command.h"

#include <stdexcept>

#include <boost/filesystem/operations.hpp>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "supervisor/arguments.h"
#include "supervisor/install_context.h"
#include "supervisor/install_state_lock.h"
#include "supervisor/launcher.h"
#include "supervisor/log.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::supervisor {

namespace {

namespace fs = boost::filesystem;
using vesk::types::AdditionalName::FileName;
using vesk::types::AdditionalName::RestartCommand;
// Not `EventName`: that is the event type of the launcher's own namespace.
namespace Events = vesk::types::EventName;
namespace UpgradeStates = vesk::types::UpgradeState;

constexpr const char* kHvnChoiceFile = "UseHVN.agreed";

bool IsUpgrade(InstallMode mode) { return mode != InstallMode::Install; }

// An in-place upgrade waits for the next start; every other installation is installed at once.
UpgradeState TargetState(InstallMode mode) {
  return mode == InstallMode::UpgradeWithoutRenaming ? UpgradeStates::PackageReconfigured
                                                     : UpgradeStates::Installed;
}

}  // namespace

InstallCommand::InstallCommand(const Launcher& launcher, const Arguments& arguments)
    : launcher(launcher), arguments(arguments) {}

InstallCommand::~InstallCommand() = default;

void InstallCommand::operator()() {
  try {
    Run();
  } catch (const std::exception&) {
    launcher.PrintError(TranslationInnards::Tr(msg::AppInstallFailed, 0));
    throw;
  }
}

void InstallCommand::Run() {
  LogBanner(arguments.GetCommandLine(), '=');
  const InstallStateLock lock(launcher.GetProductPaths().InstallStateLock());
  Context context(arguments.GetInstall().value(), launcher.GetProductPaths(), launcher.GetZorvPaths());
  context.mode =
      launcher.DetectUpgradeMode(context.installedPackage.Root(), context.previousInstalledPackage.Root());
  context.isSystemd = IsSystemd();
  Log("Mode: %1%", InstallModeName(context.mode));

  context.isRunning = launcher.IsPatchRunning(context.productPaths, context.installedPackage, nullptr);
  Log("Is running: %1%", context.isRunning);
  launcher.InitLocalization(context.newPackage);
  context.language = vesk::GetLanguage();
  Log("Language: %1%", context.language);
  context.productName = launcher.GetPatchProductName(context.newPackage, context.language);
  Log("Product name: %1%", context.productName);
  context.productService = launcher.MakeProductService(context.productPaths);
  context.previousProductService = launcher.MakeProductService(context.previousProductPaths);
  context.version = launcher.GetPatchVersion(context.newPackage);
  Log("Version: %1%", VersionText(context.version));
  context.restartCommand = context.productService->GetRestartCommand();
  RefuseUnrecordableInstall(context);

  SendInstallEvent(context, Events::PatchInstallStarted, FileName, "");
  AddGroups(context);
  RunInstallProgram(context);
  InstallStorage(context);
  InstallCommon(context);
  InstallUpdates(context);
  InstallConfig(context);
  InstallAgreements(context);
  InstallSettings(context);
  InstallEvents(context);
  InstallVersionSpecifics(context);
  SavePreviousLogs(context);
  launcher.RemoveKernelModules(context.productPaths);
  InstallService(context);
  WriteInstallDate(context);
  UpdateUpgradeState(context);
  EnableServices(context);
  InstallUpgradeConfig(context);
  ReportCompletion(context);
}

std::vector<ProductPaths> InstallCommand::EventProducts(const Context& context) const {
  std::vector<ProductPaths> products{context.productPaths};
  if (context.mode == InstallMode::UpgradeWithRenaming) products.push_back(context.previousProductPaths);
  return products;
}

const PatchPaths& InstallCommand::PreviousPackage(const Context& context) const {
  return context.mode == InstallMode::UpgradeWithRenaming ? context.previousInstalledPackage
                                                          : context.installedPackage;
}

// Packages of 11.3 replacing one older than 11.3.0.0 in place get their own event database and the
// launcher script link.
bool InstallCommand::IsUpgradeFromBefore113(const Context& context) const {
  if (context.version.major != 11 || context.version.minor != 3) return false;
  return launcher.GetPatchVersion(context.installedPackage) < Version{11, 3, 0, 0};
}

void InstallCommand::SendInstallEvent(Context& context, vesk::types::EventName::Type event,
                                      vesk::types::AdditionalName::Type field, const std::string& text) {
  launcher.SendEventToProducts(EventProducts(context), event, {{field, text}});
}

void InstallCommand::AddGroups(Context&) {
  const Path groupadd = ResolvePath("groupadd");
  for (const auto& group : launcher.GetProductGroups()) RunCommand(nullptr, groupadd, "-rf", group).Check();
}

// An in-place upgrade runs the package's install program at the next start instead.
void InstallCommand::RunInstallProgram(Context& context) {
  if (context.mode != InstallMode::UpgradeWithoutRenaming) launcher.RunInstallScript(context.newPackage);
}

void InstallCommand::InstallStorage(Context& context) {
  LogLine("Installing storage ...");
  launcher.CopyTreeNoClobber(fs::canonical(context.newPackage.InitStorageDir()),
                             context.newPackage.PrivateDir());
}

void InstallCommand::InstallCommon(Context& context) {
  LogLine("Installing common ...");
  if (context.mode != InstallMode::UpgradeWithRenaming) return;
  launcher.CopyTreeNoClobber(fs::canonical(context.previousProductPaths.CommonDir()),
                             context.productPaths.DataDir());
}

void InstallCommand::InstallUpdates(Context& context) {
  LogLine("Installing updates ...");
  launcher.CopyTreeNoClobber(fs::canonical(context.newPackage.InitUpdatesDir()),
                             context.productPaths.CommonDir());
}

void InstallCommand::InstallAgreements(Context& context) {
  LogLine("Installing agreements ...");
  const Path file = context.productPaths.AgreementsFile();
  // A renaming upgrade brought the previous product line's file with the common step.
  if (context.mode != InstallMode::UpgradeWithRenaming)
    launcher.CopyNoClobber(context.newPackage.InitAgreementsFile(), file);
  launcher.ReadAgreements(file, context.agreements);
  if (IsUpgrade(context.mode)) {
    MergeIniAgreements(context);
    context.agreements.AddEula(kEulaAgreementId);
    if (const auto hvn = arguments.GetHvn()) {
      if (*hvn) context.agreements.AddHvna(kHvnaAgreementId);
      launcher.WriteTextFile(context.newPackage.PrivateDir() / kHvnChoiceFile, *hvn ? "1" : "0");
    }
  }
  if (context.agreements.IsChanged()) launcher.WriteAgreements(file, context.agreements);
}

// Older installations kept accepted agreements in the product ini file.
void InstallCommand::MergeIniAgreements(Context& context) {
  Agreements fromIni;
  fromIni.Read(context.productSettings);
  context.agreements.Merge(fromIni);
}

void InstallCommand::InstallEvents(Context& context) {
  LogLine("Installing events ...");
  if (!IsUpgrade(context.mode)) return;
  const Path source = PreviousPackage(context).EventsDbFile();
  boost::system::error_code error;
  if (!fs::exists(source, error)) return;
  const Path destination = context.newPackage.EventsDbFile();
  // The same package installed again, or an install run again after an interruption: the package
  // already shares the database.
  if (fs::equivalent(source, destination, error)) {
    Log("%1% is in place", destination);
    return;
  }
  if (context.mode == InstallMode::UpgradeWithoutRenaming && IsUpgradeFromBefore113(context))
    launcher.CopyNoClobber(source, destination);
  else
    launcher.CreateHardlink(destination, source);
}

void InstallCommand::InstallVersionSpecifics(Context& context) {
  if (context.mode != InstallMode::UpgradeWithoutRenaming) return;
  LogLine("Installing version specifics ...");
  if (!IsUpgradeFromBefore113(context)) return;
  launcher.CreateSymlink(context.newPackage.LauncherScript(),
                         context.newPackage.LauncherExecutable().filename());
}

void InstallCommand::SavePreviousLogs(Context& context) {
  LogLine("Saving previous logs ...");
  if (context.mode != InstallMode::UpgradeWithRenaming) return;
  const Path previousLog = context.previousProductPaths.LauncherLog();
  boost::system::error_code error;
  if (!fs::exists(previousLog, error)) return;
  const Path saved = context.productPaths.LauncherLog().parent_path() / previousLog.filename();
  if (fs::exists(fs::symlink_status(saved, error))) return;
  launcher.CreateHardlink(saved, previousLog);
}

// An in-place upgrade gets its unit at the switch-over of the next start.
void InstallCommand::InstallService(Context& context) {
  LogLine("Installing service ...");
  if (context.mode == InstallMode::UpgradeWithoutRenaming) return;
  if (context.isSystemd) {
    launcher.CopyFile(context.newPackage.ServiceUnitTemplate(), context.productPaths.ServiceUnitFile());
    launcher.ReloadSystemd();
  } else {
    launcher.ReplaceSymlink(context.productPaths.InitScript(), context.installedPackage.InitScript());
  }
}

void InstallCommand::WriteInstallDate(Context& context) {
  const Path file =
      IsUpgrade(context.mode) ? context.newPackage.UpgradeDateFile() : context.productPaths.InstallDateFile();
  launcher.WriteTextFile(file, context.installValue);
}

// Found in this state already, the upgrade state step changes no link: the links must name the new
// package then, or the run would report an install it never recorded.
void InstallCommand::RefuseUnrecordableInstall(Context& context) {
  const UpgradeState to = TargetState(context.mode);
  if (ReadUpgradeState(context.productPaths) != to) return;
  const Path link = (to == UpgradeStates::PackageReconfigured ? context.productPaths.InstallUpgrade()
                                                              : context.productPaths.InstallCurrent())
                        .Root();
  boost::system::error_code error;
  if (fs::equivalent(link, context.newPackage.Root(), error)) return;
  VELT_LAUNCHER_THROW(std::logic_error(
      Format("Can't install %1%: the upgrade state is %2% already, with %3% -> %4%",
             context.newPackage.Root(), vesk::types::ToString(to), link, fs::read_symlink(link, error))));
}

void InstallCommand::UpdateUpgradeState(Context& context) {
  const UpgradeState from = launcher.GetUpgradeState();
  const UpgradeState to = TargetState(context.mode);
  // The package directory's name: the links resolve within the data directory.
  launcher.SetUpgradeState(context.productPaths, from, to, context.newPackage.Root().filename());
}

void InstallCommand::EnableServices(Context& context) {
  context.productService->Enable();
  if (context.mode == InstallMode::UpgradeWithRenaming) context.previousProductService->Disable();
}

// The previous product line reads the upgrade file as "taken over" and hands over at its next start.
void InstallCommand::InstallUpgradeConfig(Context& context) {
  if (context.mode != InstallMode::UpgradeWithRenaming) return;
  LogLine("Installing upgrade config ...");
  boost::property_tree::ptree upgrade;
  upgrade.push_back({"Version", boost::property_tree::ptree(VersionText(context.version))});
  upgrade.push_back({"RestartCommand", boost::property_tree::ptree(context.restartCommand)});
  launcher.WriteIni(context.previousProductPaths.UpgradeIniFile(), upgrade);
  const std::vector<Path> inUse = LinksInUse(context.previousProductPaths);
  launcher.RemoveLinkedTree(context.previousProductPaths.InstallFailed().Root(), inUse);
  launcher.RemoveLinkedTree(context.previousProductPaths.InstallUpgrade().Root(), inUse);
}

void InstallCommand::PrintEmptyLine() const { launcher.PrintText(""); }

void InstallCommand::ReportCompletion(Context& context) {
  SendInstallEvent(context, Events::PatchInstalled, FileName, "");
  PrintEmptyLine();
  if (!IsUpgrade(context.mode)) {
    launcher.PrintText(FormatMessage(msg::AppConfigurationRequired, 0, context.productName));
    PrintEmptyLine();
    launcher.PrintBoldText(
        FormatMessage(msg::AppRunConfigureScript, 0, context.productPaths.SetupScript().string()));
    PrintEmptyLine();
    return;
  }
  launcher.PrintText(
      FormatMessage(msg::AppUpdateInstalled, 0, context.productName, std::string(kProductVersion)));
  PrintEmptyLine();
  if (launcher.UseFanotify(context.productSettings)) {
    if (context.mode == InstallMode::UpgradeWithRenaming || context.isRunning) {
      SendInstallEvent(context, Events::ProgramRestartRequired, RestartCommand, context.restartCommand);
      PrintEmptyLine();
      launcher.PrintBoldText(
          FormatMessage(msg::AppInfoUpdateInstalledNeedRestart2, 0, context.restartCommand));
      PrintEmptyLine();
    }
    return;
  }
  SendInstallEvent(context, Events::OSRebootRequired, FileName, "");
  PrintEmptyLine();
  launcher.PrintBoldText(TranslationInnards::Tr(msg::AppInfoUpdateInstalledNeedReboot, 0));
  PrintEmptyLine();
}

}  // namespace vesk::supervisor
