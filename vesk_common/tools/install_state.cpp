// The install state is a combination of symbolic links, examined one after another without a lock:
// the launcher may change them between calls.
#include "vesk_common/tools/install_state.h"

#include <sys/stat.h>
#include <unistd.h>

#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "quon/paths/paths.h"
#include "vesk_common/layout/product_layout.h"

namespace vesk::tools {

namespace {

namespace S = vesk::types::UpgradeState;

constexpr std::size_t kLinkBufferSize = 4096;

bool Exists(const std::string& path) noexcept {
  struct stat status {};
  return quon::LStatLongPath(path.c_str(), status) == quon::sOk;
}

bool IsLink(const std::string& path) noexcept {
  struct stat status {};
  return quon::LStatLongPath(path.c_str(), status) == quon::sOk && S_ISLNK(status.st_mode);
}

// The link text itself, not the directory it names; false when it cannot be read.
bool ReadTarget(const std::string& link, char (&buffer)[kLinkBufferSize], ssize_t& length) noexcept {
  length = readlink(link.c_str(), buffer, sizeof buffer);
  return length >= 0;
}

supervisor::UpgradeState CompareCurrentWithPrevious(const InstallStatePaths& paths) noexcept {
  char current[kLinkBufferSize];
  char previous[kLinkBufferSize];
  ssize_t currentLength = 0;
  ssize_t previousLength = 0;
  if (!ReadTarget(paths.current, current, currentLength) ||
      !ReadTarget(paths.previous, previous, previousLength))
    return S::NotInstalled;
  const bool same =
      currentLength == previousLength &&
      std::char_traits<char>::compare(current, previous, static_cast<std::size_t>(currentLength)) == 0;
  return same ? S::UpgradeFailed : S::StartFailed;
}

std::string TopLevelText(const boost::property_tree::ptree& tree, const char* key) {
  const auto child = tree.get_child_optional(boost::property_tree::ptree::path_type(key, '\0'));
  return child ? child->data() : std::string();
}

}  // namespace

const InstallStatePaths& DefaultInstallStatePaths() {
  static const InstallStatePaths paths{layout::kInstallCurrent, layout::kInstallUpgrade,
                                       layout::kInstallPrevious, layout::kInstallFailed,
                                       layout::kUpgradeIniFile};
  return paths;
}

supervisor::UpgradeState ReadUpgradeState() noexcept { return ReadUpgradeState(DefaultInstallStatePaths()); }

supervisor::UpgradeState ReadUpgradeState(const InstallStatePaths& paths) noexcept {
  if (!IsLink(paths.current)) return S::NotInstalled;
  if (Exists(paths.upgradeIni)) return S::UpgradeWithRenaming;
  const bool upgrade = IsLink(paths.upgrade);
  const bool previous = IsLink(paths.previous);
  const bool failed = IsLink(paths.failed);
  if (!failed) {
    if (upgrade) return previous ? S::Upgrade : S::PackageReconfigured;
    return previous ? S::Start : S::Installed;
  }
  if (!previous) return upgrade ? S::RolledBack : S::RollingBack;
  return CompareCurrentWithPrevious(paths);
}

std::optional<UpgradeIniContent> ReadUpgradeIni() {
  return ReadUpgradeIni(DefaultInstallStatePaths().upgradeIni);
}

std::optional<UpgradeIniContent> ReadUpgradeIni(const std::string& file) {
  if (!Exists(file)) return std::nullopt;
  boost::property_tree::ptree tree;
  boost::property_tree::ini_parser::read_ini(file, tree);
  return UpgradeIniContent{TopLevelText(tree, "Version"), TopLevelText(tree, "RestartCommand")};
}

bool IsKernelModuleLoaded(const char* versionFile) noexcept {
  struct stat status {};
  return versionFile != nullptr && stat(versionFile, &status) == 0;
}

bool IsContainerEnvironment(const char* markerFile) noexcept {
  struct stat status {};
  return markerFile != nullptr && quon::LStatLongPath(markerFile, status) == quon::sOk;
}

}  // namespace vesk::tools
