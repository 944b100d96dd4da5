// The launcher's logged changes to files, links and setting files, and the product facts that every
// command asks for. Each change writes one log line, so the launcher log accounts for it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <boost/property_tree/ptree_fwd.hpp>

#include "supervisor/commands.h"
#include "supervisor/product_paths.h"
#include "supervisor/upgrade_state.h"

namespace vesk::supervisor {

class Agreements;
class Service;

// How an installation relates to the previous product line.
enum class InstallMode : std::uint32_t {
  Install = 0,
  UpgradeWithoutRenaming = 1,
  UpgradeWithRenaming = 2,
};

// "Install", "UpgradeWithoutRenaming", "UpgradeWithRenaming"; empty for any other value.
std::string InstallModeName(InstallMode mode);

// Stateless; vesk::supervisor::Launcher derives from it, and tests use it without a launcher.
class LauncherOperations {
 public:
  // Product facts.
  ProductPaths GetProductPaths() const;
  ProductPaths GetZorvPaths() const;
  // "veltadmin", "veltuser", "veltaudit", "novelt".
  std::vector<std::string> GetProductGroups() const;
  // `own` and `previous` are the "install-current" links of the product and of the previous line.
  InstallMode DetectUpgradeMode(const Path& own, const Path& previous) const;
  std::unique_ptr<Service> MakeProductService(const ProductPaths& paths) const;
  // No object (and a "not found" line) when the agent's init script is absent.
  std::unique_ptr<Service> MakeTorbinService(const ProductPaths& paths) const;
  std::vector<Path> GetKernelModuleFiles(const ProductPaths& paths) const;
  void RemoveKernelModules(const ProductPaths& paths) const;
  UpgradeState GetUpgradeState() const;
  // "General.UseFanotify" of the product ini is exactly true, yes or 1.
  bool UseFanotify(const boost::property_tree::ptree& settings) const;

  // Setting files. Readers throw for a missing or malformed file; writers for one that cannot be
  // written (it may be left truncated).
  void ReadIni(const Path& path, boost::property_tree::ptree& tree) const;
  void ReadXml(const Path& path, boost::property_tree::ptree& tree) const;
  void ReadAgreements(const Path& path, Agreements& agreements) const;
  void ReadAppSettings(const PatchPaths& paths, boost::property_tree::ptree& tree) const;
  void WriteIni(const std::string& path, const boost::property_tree::ptree& tree) const;
  void WriteIni(const Path& path, const boost::property_tree::ptree& tree) const;
  void WriteXml(const Path& path, const boost::property_tree::ptree& tree) const;
  void WriteAgreements(const Path& path, const Agreements& agreements) const;
  void WriteAppSettings(const PatchPaths& paths, const boost::property_tree::ptree& tree) const;
  void WriteTextFile(const Path& path, std::string_view text) const;

  // Files, links and directories; file-system errors throw boost::filesystem::filesystem_error.
  // Removes the entry itself (a link, not its target); nothing happens when there is none.
  void RemoveFile(const Path& path) const;
  void CreateSymlink(const Path& link, const Path& target) const;
  void ReplaceSymlink(const Path& link, const Path& target) const;
  void CreateHardlink(const Path& newLink, const Path& existing) const;
  // The new link gets the same content; a relative target stays relative.
  void CopySymlink(const Path& existing, const Path& newLink) const;
  void MoveSymlink(const Path& oldName, const Path& newName) const;
  // Removes the link and the directory tree it resolved to; only removing the link can throw. A tree
  // that one of `linksInUse` (other than `link` itself) also resolves to stays: only the link goes.
  // While the tree is deleted, a pending-removal link beside `link` names it, so that a run cut short
  // leaves it to FinishPendingRemoval; a pending removal found there is finished first.
  void RemoveLinkedTree(const Path& link, const std::vector<Path>& linksInUse) const;
  // Deletes the tree that the pending-removal link `marker` names unless one of `links` points to it,
  // then drops the marker; a tree that still cannot be deleted keeps its marker. Never throws.
  void FinishPendingRemoval(const Path& marker, const std::vector<Path>& links) const;
  void CopyFile(const Path& source, const Path& destination) const;

  // External programs; all but RunUninstallScript throw unless the program exits with 0.
  void CopyNoClobber(const Path& source, const Path& destination) const;
  void CopyTreeNoClobber(const Path& source, const Path& destination) const;
  void RunInstallScript(const PatchPaths& paths) const;
  CmdResult RunUninstallScript(const PatchPaths& paths) const;
  void ReloadSystemd() const;
};

}  // namespace vesk::supervisor
