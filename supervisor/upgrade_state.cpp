// Reading the upgrade state from the install-state links, and the allowed transitions between states.
#include "supervisor/upgrade_state.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "quon/paths/paths.h"
#include "supervisor/launcher.h"
#include "supervisor/log.h"
#include "vesk_common/tools/install_state.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::supervisor {

namespace {

namespace S = vesk::types::UpgradeState;

constexpr std::uint64_t Pair(UpgradeState from, UpgradeState to) {
  return std::uint64_t{from} << 32 | std::uint64_t{to};
}

// The link steps of each allowed transition; false for a pair that is not one.
bool PerformTransition(const LauncherOperations& operations, const ProductPaths& paths, UpgradeState from,
                       UpgradeState to, const Path& target) {
  const Path current = paths.InstallCurrent().Root();
  const Path upgrade = paths.InstallUpgrade().Root();
  const Path previous = paths.InstallPrevious().Root();
  const Path failed = paths.InstallFailed().Root();
  switch (Pair(from, to)) {
    case Pair(S::NotInstalled, S::Installed):
      operations.CreateSymlink(current, target);
      return true;
    case Pair(S::Installed, S::PackageReconfigured):
      operations.ReplaceSymlink(upgrade, target);
      return true;
    case Pair(S::RolledBack, S::PackageReconfigured):
      // install-upgrade still names the failed tree: it is replaced first, so that the failed tree is
      // deleted unless it is the new package itself, and a crash in between leaves RolledBack.
      operations.ReplaceSymlink(upgrade, target);
      operations.RemoveLinkedTree(failed, LinksInUse(paths));
      return true;
    case Pair(S::PackageReconfigured, S::Upgrade):
      operations.CopySymlink(current, previous);
      return true;
    case Pair(S::Upgrade, S::Start):
      operations.MoveSymlink(upgrade, current);
      return true;
    case Pair(S::Start, S::Installed):
      operations.RemoveLinkedTree(previous, LinksInUse(paths));
      return true;
    case Pair(S::Start, S::StartFailed):
      operations.CopySymlink(current, failed);
      return true;
    case Pair(S::StartFailed, S::RollingBack):
      operations.MoveSymlink(previous, current);
      return true;
    case Pair(S::RollingBack, S::RolledBack):
      operations.CopySymlink(failed, upgrade);
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<Path> LinksInUse(const ProductPaths& paths) {
  return {paths.InstallCurrent().Root(), paths.InstallUpgrade().Root()};
}

std::vector<Path> InstallStateLinks(const ProductPaths& paths) {
  return {paths.InstallCurrent().Root(), paths.InstallUpgrade().Root(), paths.InstallPrevious().Root(),
          paths.InstallFailed().Root()};
}

UpgradeState ReadUpgradeState() { return ReadUpgradeState(ProductPaths("velt")); }

// The decision itself is the shared reader's; the launcher only names the links of its product line.
UpgradeState ReadUpgradeState(const ProductPaths& paths) {
  return tools::ReadUpgradeState({paths.InstallCurrent().Root().string(),
                                  paths.InstallUpgrade().Root().string(),
                                  paths.InstallPrevious().Root().string(),
                                  paths.InstallFailed().Root().string(), paths.UpgradeIniFile().string()});
}

// `from` is what the caller has just read; it is trusted, not read again.
void Launcher::SetUpgradeState(const ProductPaths& paths, UpgradeState from, UpgradeState to,
                               const Path& target) const {
  if (from == to) return;
  const std::string fromName = vesk::types::ToString(from);
  const std::string toName = vesk::types::ToString(to);
  Log("Changing upgrade state %1% -> %2% ...", fromName, toName);
  if (!PerformTransition(*this, paths, from, to, target))
    VELT_LAUNCHER_THROW(
        std::logic_error(Format("Unexpected upgrade state transition %1% -> %2%", fromName, toName)));
  Log("Upgrade state changed %1% -> %2%", fromName, toName);
}

}  // namespace vesk::supervisor
