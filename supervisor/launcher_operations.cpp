// The launcher's logged file, link and setting-file operations and the product facts every command asks
// for. A failed operation throws and logs nothing; a successful change logs one line.
#include "supervisor/launcher_operations.h"

#include <fstream>
#include <ios>
#include <optional>
#include <regex>

#include <boost/filesystem/operations.hpp>
#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <boost/property_tree/xml_parser.hpp>

#include "supervisor/agreements.h"
#include "supervisor/log.h"
#include "supervisor/replace_file.h"
#include "supervisor/service.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::supervisor {
namespace {

namespace fs = boost::filesystem;
using boost::property_tree::ptree;

// A status that cannot be read counts as absent.
bool Exists(const Path& path) {
  boost::system::error_code error;
  return fs::exists(fs::status(path, error));
}

// The first of `links`, other than `removed`, whose canonical target is `target`.
std::optional<Path> LinkResolvingTo(const std::vector<Path>& links, const Path& removed, const Path& target) {
  for (const Path& link : links) {
    if (link == removed) continue;
    boost::system::error_code error;
    const Path resolved = fs::canonical(link, error);
    if (!error && resolved == target) return link;
  }
  return std::nullopt;
}

// Deletes the tree and logs the outcome; true when it is gone.
bool DeleteTree(const Path& target) {
  boost::system::error_code error;
  fs::remove_all(target, error);
  if (error) {
    Log("Can't remove %1%. Reason: %2%", target, error.message());
    return false;
  }
  Log("Directory %1% deleted", target);
  return true;
}

// The pending-removal link is the launcher's own note, not a change of the product: not logged.
void DropPendingRemoval(const Path& marker) {
  boost::system::error_code ignored;
  fs::remove(marker, ignored);
}

std::ofstream OpenForWriting(const Path& path) {
  std::ofstream stream;
  stream.exceptions(std::ios::failbit | std::ios::badbit);
  stream.open(path.string(), std::ios::out | std::ios::trunc);
  return stream;
}

}  // namespace

std::string InstallModeName(InstallMode mode) {
  switch (mode) {
    case InstallMode::Install:
      return "Install";
    case InstallMode::UpgradeWithoutRenaming:
      return "UpgradeWithoutRenaming";
    case InstallMode::UpgradeWithRenaming:
      return "UpgradeWithRenaming";
  }
  return {};
}

ProductPaths LauncherOperations::GetProductPaths() const { return ProductPaths("velt"); }

ProductPaths LauncherOperations::GetZorvPaths() const { return ProductPaths("zorv"); }

std::vector<std::string> LauncherOperations::GetProductGroups() const {
  return {"veltadmin", "veltuser", "veltaudit", "novelt"};
}

InstallMode LauncherOperations::DetectUpgradeMode(const Path& own, const Path& previous) const {
  const bool ownExists = Exists(own);
  const bool previousExists = Exists(previous);
  if (own == previous)
    return ownExists && previousExists ? InstallMode::UpgradeWithoutRenaming : InstallMode::Install;
  if (previousExists) return InstallMode::UpgradeWithRenaming;
  return ownExists ? InstallMode::UpgradeWithoutRenaming : InstallMode::Install;
}

std::unique_ptr<Service> LauncherOperations::MakeProductService(const ProductPaths& paths) const {
  const Path serviceFile = IsSystemd() ? paths.ServiceUnitFile() : paths.InitScript();
  return MakeService(serviceFile.filename().string());
}

std::unique_ptr<Service> LauncherOperations::MakeTorbinService(const ProductPaths& paths) const {
  const Path script = paths.AgentInitScript();
  if (!Exists(script)) {
    Log("%1% not found", script);
    return nullptr;
  }
  return MakeService(script.filename().string());
}

std::vector<Path> LauncherOperations::GetKernelModuleFiles(const ProductPaths& paths) const {
  const Path directory = paths.KernelModules();
  return {directory / "trovex_oas.ko", directory / "redirfs.ko"};
}

void LauncherOperations::RemoveKernelModules(const ProductPaths& paths) const {
  for (const Path& module : GetKernelModuleFiles(paths)) RemoveFile(module);
}

UpgradeState LauncherOperations::GetUpgradeState() const {
  const UpgradeState state = ReadUpgradeState();
  Log("Current upgrade state: %1%", vesk::types::ToString(state));
  return state;
}

bool LauncherOperations::UseFanotify(const ptree& settings) const {
  static const std::regex enabled("true|yes|1", std::regex::ECMAScript);
  const bool result = std::regex_match(settings.get<std::string>("General.UseFanotify", "no"), enabled);
  LogLine(result ? "Fanotify is ON" : "Fanotify is OFF");
  return result;
}

void LauncherOperations::ReadIni(const Path& path, ptree& tree) const {
  Log("Reading %1% ...", path);
  boost::property_tree::read_ini(fs::canonical(path).string(), tree);
}

void LauncherOperations::ReadXml(const Path& path, ptree& tree) const {
  Log("Reading %1% ...", path);
  boost::property_tree::read_xml(fs::canonical(path).string(), tree,
                                 boost::property_tree::xml_parser::trim_whitespace);
}

void LauncherOperations::ReadAgreements(const Path& path, Agreements& agreements) const {
  ptree tree;
  ReadIni(path, tree);
  agreements.Read(tree);
}

void LauncherOperations::ReadAppSettings(const PatchPaths& paths, ptree& tree) const {
  ReadXml(paths.AppSettingsFile(), tree);
}

void LauncherOperations::WriteIni(const std::string& path, const ptree& tree) const {
  WriteIni(Path(path), tree);
}

// A setting file is replaced whole: a failure or a crash leaves the old file, never a truncated one.
void LauncherOperations::WriteIni(const Path& path, const ptree& tree) const {
  ReplaceFileContent(path, [&](std::ostream& stream) { boost::property_tree::write_ini(stream, tree, 0); });
  Log("%1% updated", path);
}

void LauncherOperations::WriteXml(const Path& path, const ptree& tree) const {
  ReplaceFileContent(path, [&](std::ostream& stream) {
    boost::property_tree::write_xml(
        stream, tree, boost::property_tree::xml_writer_make_settings<std::string>(' ', 2, "utf-8"));
  });
  Log("%1% updated", path);
}

void LauncherOperations::WriteAgreements(const Path& path, const Agreements& agreements) const {
  ptree tree;
  agreements.Write(tree);
  WriteIni(path, tree);
}

void LauncherOperations::WriteAppSettings(const PatchPaths& paths, const ptree& tree) const {
  WriteXml(paths.AppSettingsFile(), tree);
}

void LauncherOperations::WriteTextFile(const Path& path, std::string_view text) const {
  std::ofstream stream = OpenForWriting(path);
  stream << text;
  stream.close();
  Log("%1% = %2%", path, text);
}

void LauncherOperations::RemoveFile(const Path& path) const {
  if (fs::remove(path)) Log("%1% removed", path);
}

void LauncherOperations::CreateSymlink(const Path& link, const Path& target) const {
  fs::create_symlink(target, link);
  Log("Symlink created %1% -> %2%", link, target);
}

void LauncherOperations::ReplaceSymlink(const Path& link, const Path& target) const {
  RemoveFile(link);
  CreateSymlink(link, target);
}

void LauncherOperations::CreateHardlink(const Path& newLink, const Path& existing) const {
  fs::create_hard_link(existing, newLink);
  Log("Hardlink created %1% -> %2%", newLink, existing);
}

void LauncherOperations::CopySymlink(const Path& existing, const Path& newLink) const {
  fs::copy_symlink(existing, newLink);
  Log("Symlink copied %1% -> %2%", existing, newLink);
}

void LauncherOperations::MoveSymlink(const Path& oldName, const Path& newName) const {
  fs::rename(oldName, newName);
  Log("Symlink moved %1% -> %2%", oldName, newName);
}

void LauncherOperations::RemoveLinkedTree(const Path& link, const std::vector<Path>& linksInUse) const {
  const Path marker = link.parent_path() / kPendingRemovalName;
  std::vector<Path> stillLinked = linksInUse;
  stillLinked.push_back(link);
  FinishPendingRemoval(marker, stillLinked);

  boost::system::error_code resolveError;
  const Path target = fs::canonical(link, resolveError);
  const std::optional<Path> user = resolveError ? std::nullopt : LinkResolvingTo(linksInUse, link, target);
  // Noted before the link goes, so that a run cut short while it deletes the tree leaves the next run
  // the tree's name. Without the note the removal still happens, only not resumably.
  boost::system::error_code noteError;
  if (!resolveError && !user) fs::copy_symlink(link, marker, noteError);
  RemoveFile(link);
  if (resolveError) return;
  if (user) {
    Log("Directory %1% kept: %2% points to it", target, *user);
    return;
  }
  if (DeleteTree(target) && !noteError) DropPendingRemoval(marker);
}

void LauncherOperations::FinishPendingRemoval(const Path& marker, const std::vector<Path>& links) const {
  boost::system::error_code error;
  if (!fs::is_symlink(fs::symlink_status(marker, error))) return;
  const Path target = fs::canonical(marker, error);
  if (!error) {
    if (const std::optional<Path> user = LinkResolvingTo(links, marker, target)) {
      Log("Directory %1% kept: %2% points to it", target, *user);
    } else {
      Log("Completing the removal of %1% ...", target);
      if (!DeleteTree(target)) return;
    }
  }
  DropPendingRemoval(marker);
}

// Copies the bytes through streams: the file system's own copy refuses source and destination on
// different file systems (EXDEV) without falling back.
void LauncherOperations::CopyFile(const Path& source, const Path& destination) const {
  std::ifstream in(source.string(), std::ios::binary);
  if (!in)
    throw fs::filesystem_error("Can not open file for copying", source, destination,
                               boost::system::error_code(errno, boost::system::system_category()));
  std::ofstream out;
  out.exceptions(std::ios::failbit | std::ios::badbit);
  out.open(destination.string(), std::ios::binary | std::ios::trunc);
  if (in.peek() != std::ifstream::traits_type::eof()) out << in.rdbuf();
  out.close();
  fs::permissions(destination, fs::status(source).permissions());
  Log("File %1% copied to %2%", source, destination);
}

void LauncherOperations::CopyNoClobber(const Path& source, const Path& destination) const {
  RunCommand(nullptr, "cp", "-npv", source, destination).Check();
}

void LauncherOperations::CopyTreeNoClobber(const Path& source, const Path& destination) const {
  RunCommand(nullptr, "cp", "-nprv", source, destination).Check();
}

void LauncherOperations::RunInstallScript(const PatchPaths& paths) const {
  RunCommand(nullptr, paths.InstallScript(), paths.InstallLog()).Check();
}

CmdResult LauncherOperations::RunUninstallScript(const PatchPaths& paths) const {
  return RunCommand(nullptr, paths.UninstallScript(), paths.InstallLog());
}

void LauncherOperations::ReloadSystemd() const {
  RunCommand(nullptr, ResolvePath("systemctl"), "daemon-reload").Check();
}

}  // namespace vesk::supervisor
