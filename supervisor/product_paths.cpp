// Product and package paths: template literals with the product word replaced, and the two paths
// that are found on the running system (kernel modules, systemd unit directory).
#include "supervisor/product_paths.h"

#include <sys/utsname.h>

#include <cerrno>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <boost/format.hpp>

#include "supervisor/commands.h"
#include "vesk_common/layout/product_layout.h"

namespace vesk::supervisor {
namespace {

constexpr std::string_view kTemplateWord = "velt";

Path Appended(Path root, const Path& part) {
  root /= part;
  return root;
}

Path FindSystemdUnits() {
  if (!IsSystemd()) VELT_LAUNCHER_THROW(std::logic_error("Not supported"));
  std::stringstream output;
  RunCommand(&output, "systemctl", "show", "-p", "FragmentPath", "multi-user.target").Check();
  static const std::regex fragmentPath("FragmentPath=(.*)", std::regex::ECMAScript);
  const std::string text = output.str();
  std::smatch match;
  // An empty or relative value would make the unit files names relative to the working directory.
  if (!std::regex_search(text, match, fragmentPath) || !Path(match[1].str()).is_absolute()) {
    VELT_LAUNCHER_THROW(std::runtime_error(
        "There is unsupported OS or configuration. Let's provide 'FragmentPath' property for "
        "'multi-user.target'"));
  }
  return Path(match[1].str()).parent_path();
}

}  // namespace

PatchPaths::PatchPaths(std::string_view shortName, Path root)
    : root_(std::move(root)), shortName_(shortName) {}

Path PatchPaths::Rooted(std::string_view literal) const {
  return Appended(root_, ReplaceProductName(literal, kTemplateWord, shortName_));
}

Path PatchPaths::ManifestFile() const { return Rooted("/opt/quillmark/velt/doc/manifest.ini"); }
Path PatchPaths::InstallScript() const { return Rooted("/opt/quillmark/velt/libexec/install"); }
Path PatchPaths::UninstallScript() const { return Rooted("/opt/quillmark/velt/libexec/uninstall"); }
Path PatchPaths::PrivateDir() const { return Rooted(layout::kPrivateDirectory); }
Path PatchPaths::InstallLog() const { return Rooted("/var/opt/quillmark/velt/private/install.log"); }
Path PatchPaths::PrivateStorageDir() const { return Rooted(layout::kPrivateStorageDirectory); }
Path PatchPaths::InitStorageDir() const { return Rooted("/opt/quillmark/velt/shared/init/storage/"); }
Path PatchPaths::InitUpdatesDir() const { return Rooted("/opt/quillmark/velt/shared/init/updates/"); }
Path PatchPaths::InitConfigFile() const { return Rooted("/opt/quillmark/velt/shared/init/velt.ini"); }
Path PatchPaths::InitAgreementsFile() const {
  return Rooted("/opt/quillmark/velt/shared/init/agreements.ini");
}
Path PatchPaths::InitUpdatesDataDir() const {
  return Rooted("/opt/quillmark/velt/shared/init/updates/data/data/");
}
Path PatchPaths::InitAvBasesDir() const { return Rooted("/opt/quillmark/velt/shared/init/updates/avbases/"); }
Path PatchPaths::LocalizationDir() const { return Rooted(layout::kLocalizationDirectory); }
Path PatchPaths::ServiceUnitTemplate() const {
  return Appended(Rooted("/opt/quillmark/velt/shared/"),
                  ReplaceProductName("velt.service", kTemplateWord, shortName_));
}
Path PatchPaths::InitScript() const { return Rooted("/etc/init.d/velt"); }
Path PatchPaths::AppSettingsFile() const {
  return Rooted("/var/opt/quillmark/velt/private/storage/appSettings.xml");
}
Path PatchPaths::PrepareModuleScript() const {
  return Rooted("/opt/quillmark/velt/libexec/prepare_module.sh");
}
Path PatchPaths::WdserverExecutable() const { return Rooted("/opt/quillmark/velt/libexec/wdserver"); }
Path PatchPaths::StarterExecutable() const { return Rooted("/opt/quillmark/velt/libexec/velt-starter"); }
Path PatchPaths::IntegrityCheckTool() const { return Rooted("/opt/quillmark/velt/bin/integrity_check_tool"); }
Path PatchPaths::IntegrityManifestFile() const {
  return Rooted("/opt/quillmark/velt/bin/integrity_check.xml");
}
Path PatchPaths::LauncherScript() const { return Rooted("/opt/quillmark/velt/libexec/velt_launcher.sh"); }
Path PatchPaths::LauncherExecutable() const { return Rooted("/opt/quillmark/velt/libexec/launcher"); }
Path PatchPaths::EventsDbFile() const { return Rooted("/var/opt/quillmark/velt/private/storage/events.db"); }
Path PatchPaths::UpgradeDateFile() const {
  return Rooted("/var/opt/quillmark/velt/private/upgrade_date.txt");
}
Path PatchPaths::CertManagerExecutable() const { return Rooted("/opt/quillmark/velt/libexec/cert-manager"); }
Path PatchPaths::GuiExecutable() const { return Rooted("/opt/quillmark/velt/libexec/velt-gui"); }
Path PatchPaths::ExportedSettingsFile() const {
  return Rooted("/var/opt/quillmark/velt/private/exported_settings.ini");
}

ProductPaths::ProductPaths(std::string_view shortName) : shortName_(shortName) {}

ProductPaths::ProductPaths(std::string_view shortName, Path testRoot)
    : shortName_(shortName), testRoot_(std::move(testRoot)) {}

Path ProductPaths::Fixed(std::string_view literal) const {
  return Appended(testRoot_, Path(std::string(literal)));
}

Path ProductPaths::Named(std::string_view literal) const {
  return Appended(testRoot_, ReplaceProductName(literal, kTemplateWord, shortName_));
}

PatchPaths ProductPaths::InstallState(std::string_view literal) const {
  return PatchPaths(shortName_, Named(literal));
}

Path ProductPaths::UpgradeIniFile() const { return Named(layout::kUpgradeIniFile); }
Path ProductPaths::CommonDir() const { return Named(layout::kCommonDirectory); }
Path ProductPaths::CommonUpdatesDir() const { return Named(layout::kUpdatesDirectory); }
Path ProductPaths::ConfigFile() const { return Named(layout::kProductIniFile); }
Path ProductPaths::AgreementsFile() const { return Named(layout::kAgreementsIniFile); }
Path ProductPaths::CommonAvBasesDir() const {
  return Named("/var/opt/quillmark/velt/common/updates/avbases/");
}
Path ProductPaths::CommonUpdatesDataDir() const { return Named(layout::kUpdateDataDirectory); }
Path ProductPaths::InstallDateFile() const {
  return Named("/var/opt/quillmark/velt/common/install_date.txt");
}
Path ProductPaths::InitScript() const { return Named("/etc/init.d/velt"); }
Path ProductPaths::SupervisorInitScript() const { return Named("/etc/init.d/velt-supervisor"); }
Path ProductPaths::PrepareModuleLog() const { return Named("/var/log/quillmark/velt/prepare_module.log"); }
Path ProductPaths::OfflineEventsDir() const {
  return Named("/var/opt/quillmark/velt/common/offline-events/");
}
Path ProductPaths::LauncherLog() const { return Named("/var/log/quillmark/velt/velt_launcher.log"); }
Path ProductPaths::WdserverLog() const { return Named("/var/log/quillmark/velt/velt_wdserver.log"); }
Path ProductPaths::SetupScript() const { return Named(layout::kSetupScript); }
Path ProductPaths::DataDir() const { return Named(layout::kDataDirectory); }
Path ProductPaths::LogDir() const { return Named(layout::kLogDirectory); }
Path ProductPaths::InstallDir() const { return Named(layout::kInstallDirectory); }

Path ProductPaths::WdserverSocket() const { return Fixed(layout::kWatchdogSocket); }
Path ProductPaths::WdserverPidFile() const { return Fixed("/var/run/wdserver.pid"); }
Path ProductPaths::AgentInitScript() const { return Fixed("/etc/init.d/torbind64"); }
Path ProductPaths::AgentDir() const { return Fixed("/opt/quillmark/torbind64/"); }
Path ProductPaths::AgentIntegrityManifestFile() const {
  return Fixed("/opt/quillmark/torbind64/bin/integrity_check.xml");
}

PatchPaths ProductPaths::InstallCurrent() const { return InstallState(layout::kInstallCurrent); }
PatchPaths ProductPaths::InstallFailed() const { return InstallState(layout::kInstallFailed); }
PatchPaths ProductPaths::InstallPrevious() const { return InstallState(layout::kInstallPrevious); }
PatchPaths ProductPaths::InstallUpgrade() const { return InstallState(layout::kInstallUpgrade); }
Path ProductPaths::PendingRemoval() const { return DataDir() / kPendingRemovalName; }
Path ProductPaths::InstallStateLock() const { return Named("/var/opt/quillmark/velt/install-state.lock"); }

PatchPaths ProductPaths::VersionedDir(std::string_view suffix) const {
  // The suffix comes from the command line; it must stay one name inside the data directory.
  if (suffix.find_first_of(std::string_view("/\0", 2)) != std::string_view::npos) {
    VELT_LAUNCHER_THROW(std::invalid_argument("Invalid install value: " + std::string(suffix)));
  }
  const std::string name = (boost::format("%1%_%2%") % kProductVersion % suffix).str();
  return PatchPaths(shortName_, Appended(DataDir(), name));
}

Path ProductPaths::KernelModules() const {
  utsname system{};
  if (uname(&system) != 0 && errno != 0) {
    VELT_LAUNCHER_THROW(std::system_error(std::error_code(errno, std::system_category()), "uname failed"));
  }
  return Appended(testRoot_, (boost::format("/lib/modules/%1%/misc") % system.release).str());
}

Path ProductPaths::SystemdUnits() const {
  static const Path units = FindSystemdUnits();
  return units;
}

Path ProductPaths::ServiceUnitFile() const {
  return Appended(SystemdUnits(), ReplaceProductName("velt.service", kTemplateWord, shortName_));
}

Path ProductPaths::SupervisorServiceUnitFile() const {
  return Appended(SystemdUnits(), ReplaceProductName("velt-supervisor.service", kTemplateWord, shortName_));
}

}  // namespace vesk::supervisor
