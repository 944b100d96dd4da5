// Where the launcher finds every file of an installed product line and of one unpacked package tree.
// Product literals carry the word "velt", replaced by the short name of the paths object.
#pragma once

#include <string>
#include <string_view>

#include <boost/filesystem/path.hpp>

#include "vesk_common/product/version.h"

namespace vesk::supervisor {

// The version of this product, as its package trees and events name it.
inline constexpr const char* kProductVersion = vesk::product::kVersion;

using Path = boost::filesystem::path;

// The name of the pending-removal link in the directory of the install-state links.
inline constexpr const char* kPendingRemovalName = "install-removal";

// The files of one package tree below `Root`, laid out as an installation (opt, var and etc trees).
class PatchPaths {
 public:
  PatchPaths(std::string_view shortName, Path root);

  const Path& Root() const { return root_; }
  const std::string& ShortName() const { return shortName_; }

  Path ManifestFile() const;
  Path InstallScript() const;
  Path UninstallScript() const;
  Path PrivateDir() const;
  Path InstallLog() const;
  Path PrivateStorageDir() const;
  Path InitStorageDir() const;
  Path InitUpdatesDir() const;
  Path InitConfigFile() const;
  Path InitAgreementsFile() const;
  Path InitUpdatesDataDir() const;
  Path InitAvBasesDir() const;
  Path LocalizationDir() const;
  Path ServiceUnitTemplate() const;
  Path InitScript() const;
  Path AppSettingsFile() const;
  Path PrepareModuleScript() const;
  Path WdserverExecutable() const;
  Path StarterExecutable() const;
  Path IntegrityCheckTool() const;
  Path IntegrityManifestFile() const;
  Path LauncherScript() const;
  Path LauncherExecutable() const;
  Path EventsDbFile() const;
  Path UpgradeDateFile() const;
  Path CertManagerExecutable() const;
  Path GuiExecutable() const;
  Path ExportedSettingsFile() const;

 private:
  Path Rooted(std::string_view literal) const;

  Path root_;
  std::string shortName_;
};

// The fixed locations of an installed product line.
class ProductPaths {
 public:
  explicit ProductPaths(std::string_view shortName);
  // For tests only: every path (the fixed ones and the kernel module directory included) lies below
  // `testRoot`. The unit directory that systemctl reports is not moved.
  ProductPaths(std::string_view shortName, Path testRoot);

  const std::string& ShortName() const { return shortName_; }

  Path UpgradeIniFile() const;
  Path CommonDir() const;
  Path CommonUpdatesDir() const;
  Path ConfigFile() const;
  Path AgreementsFile() const;
  Path CommonAvBasesDir() const;
  Path CommonUpdatesDataDir() const;
  Path InstallDateFile() const;
  Path InitScript() const;
  Path SupervisorInitScript() const;
  Path PrepareModuleLog() const;
  Path OfflineEventsDir() const;
  Path LauncherLog() const;
  Path WdserverLog() const;
  Path SetupScript() const;
  Path DataDir() const;
  Path LogDir() const;
  Path InstallDir() const;

  // The same for every short name.
  Path WdserverSocket() const;
  Path WdserverPidFile() const;
  Path AgentInitScript() const;
  Path AgentDir() const;
  Path AgentIntegrityManifestFile() const;

  // The install-state links (symbolic links to package trees) as package roots.
  PatchPaths InstallCurrent() const;
  PatchPaths InstallFailed() const;
  PatchPaths InstallPrevious() const;
  PatchPaths InstallUpgrade() const;
  // A link to a package tree whose removal has begun and not yet been completed; beside the link
  // being removed, so that a later run finishes an interrupted removal.
  Path PendingRemoval() const;
  // The file whose lock the commands that change the install state hold.
  Path InstallStateLock() const;
  // The package tree delivered for an installation: DataDir / "11.3.0.3_<suffix>". Throws
  // std::invalid_argument when the suffix would leave the data directory (holds '/' or NUL).
  PatchPaths VersionedDir(std::string_view suffix) const;

  // "/lib/modules/<kernel release>/misc"; throws std::system_error "uname failed" when uname fails.
  Path KernelModules() const;
  // The unit file directory reported by systemctl, computed once per process. Throws
  // std::logic_error "Not supported" off systemd, the CmdResult::Check error when systemctl fails,
  // std::runtime_error when it reports no FragmentPath or an empty or relative one.
  Path SystemdUnits() const;
  Path ServiceUnitFile() const;
  Path SupervisorServiceUnitFile() const;

 private:
  Path Named(std::string_view literal) const;
  Path Fixed(std::string_view literal) const;
  PatchPaths InstallState(std::string_view literal) const;

  std::string shortName_;
  Path testRoot_;
};

}  // namespace vesk::supervisor
