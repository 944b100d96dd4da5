// Deriving the upgrade state from the install-state links, and the transitions between states.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include <boost/filesystem.hpp>

#include "supervisor/launcher.h"
#include "supervisor/tests/standard_streams.h"
#include "supervisor/upgrade_state.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::supervisor {
namespace {

namespace fs = boost::filesystem;
namespace S = vesk::types::UpgradeState;

// A product data directory below a temporary root; the launcher's log is a file of the same directory.
class UpgradeStateTest : public ::testing::Test {
 protected:
  UpgradeStateTest() : paths_("velt", streams_.Path("root")) { fs::create_directories(paths_.DataDir()); }

  Path Current() const { return paths_.InstallCurrent().Root(); }
  Path Upgrade() const { return paths_.InstallUpgrade().Root(); }
  Path Previous() const { return paths_.InstallPrevious().Root(); }
  Path Failed() const { return paths_.InstallFailed().Root(); }

  void Link(const Path& link, const std::string& target) const { fs::create_symlink(target, link); }
  // A package directory of the data directory, with one file so that its deletion is a real one.
  void Package(const std::string& name) const {
    fs::create_directories(paths_.DataDir() / name / "opt");
    std::ofstream((paths_.DataDir() / name / "opt" / "file").string()) << "x";
  }
  static std::string Target(const Path& link) { return fs::read_symlink(link).string(); }
  bool PackageExists(const std::string& name) const { return fs::exists(paths_.DataDir() / name); }

  UpgradeState Read() const { return ReadUpgradeState(paths_); }

  // The launcher redirects descriptors 1 and 2 to its log for as long as the test runs.
  const Launcher& TheLauncher() {
    if (!launcher_) launcher_ = std::make_unique<Launcher>(streams_.Path("launcher.log"));
    return *launcher_;
  }
  std::string LogText() const { return streams_.Read("launcher.log"); }
  bool Logged(const std::string& line) const {
    return LogText().find("}: " + line + "\n") != std::string::npos;
  }

  void Set(UpgradeState from, UpgradeState to, const Path& target = Path()) {
    TheLauncher().SetUpgradeState(paths_, from, to, target);
  }

  void TearDown() override {
    launcher_.reset();
    streams_.Restore();
    if (HasFailure()) std::cerr << LogText();
  }

  testing::StandardStreams streams_;
  ProductPaths paths_;
  std::unique_ptr<Launcher> launcher_;
};

struct DerivationCase {
  const char* name;
  const char* current;  // link targets; null: no entry
  const char* upgrade;
  const char* previous;
  const char* failed;
  bool upgradeIni;
  UpgradeState expected;
};

TEST_F(UpgradeStateTest, DerivesTheStateFromLinksAndUpgradeFile) {
  const DerivationCase cases[] = {
      {"nothing", nullptr, nullptr, nullptr, nullptr, false, S::NotInstalled},
      {"current only", "a", nullptr, nullptr, nullptr, false, S::Installed},
      {"dangling current", "missing", nullptr, nullptr, nullptr, false, S::Installed},
      {"current and upgrade", "a", "b", nullptr, nullptr, false, S::PackageReconfigured},
      {"current, upgrade, previous", "a", "b", "a", nullptr, false, S::Upgrade},
      {"current and previous", "b", nullptr, "a", nullptr, false, S::Start},
      {"current and failed", "a", nullptr, nullptr, "b", false, S::RollingBack},
      {"current, failed, upgrade", "a", "b", nullptr, "b", false, S::RolledBack},
      {"failed start, same targets", "a", nullptr, "a", "b", false, S::UpgradeFailed},
      {"failed start, upgrade too", "a", "b", "a", "b", false, S::UpgradeFailed},
      {"failed start, other targets", "b", nullptr, "a", "b", false, S::StartFailed},
      {"failed start, prefix target", "ab", nullptr, "a", "ab", false, S::StartFailed},
      {"upgrade file without current", nullptr, "b", nullptr, nullptr, true, S::NotInstalled},
      {"upgrade file with current", "a", nullptr, "a", "b", true, S::UpgradeWithRenaming},
  };
  for (const DerivationCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(paths_.DataDir());
    fs::create_directories(paths_.DataDir());
    if (c.current) Link(Current(), c.current);
    if (c.upgrade) Link(Upgrade(), c.upgrade);
    if (c.previous) Link(Previous(), c.previous);
    if (c.failed) Link(Failed(), c.failed);
    if (c.upgradeIni) std::ofstream(paths_.UpgradeIniFile().string()) << "Version=1\n";
    EXPECT_EQ(Read(), c.expected);
  }
}

TEST_F(UpgradeStateTest, EntriesThatAreNoLinksCountAsAbsent) {
  fs::create_directories(Current());
  EXPECT_EQ(Read(), S::NotInstalled);
  fs::remove(Current());
  Link(Current(), "a");
  std::ofstream(Upgrade().string()) << "x";
  fs::create_directories(Failed());
  EXPECT_EQ(Read(), S::Installed);
}

TEST_F(UpgradeStateTest, UpgradeFileOfAnyKindSelectsRenaming) {
  Link(Current(), "a");
  fs::create_directories(paths_.UpgradeIniFile());
  EXPECT_EQ(Read(), S::UpgradeWithRenaming);
}

TEST_F(UpgradeStateTest, SuccessfulUpgradeRunsThroughTheLinks) {
  Package("11.3.0.3_1");
  Package("11.3.0.3_2");
  Set(S::NotInstalled, S::Installed, "11.3.0.3_1");
  EXPECT_EQ(Target(Current()), "11.3.0.3_1");
  EXPECT_EQ(Read(), S::Installed);
  Set(S::Installed, S::PackageReconfigured, "11.3.0.3_2");
  EXPECT_EQ(Read(), S::PackageReconfigured);
  Set(S::PackageReconfigured, S::Upgrade);
  EXPECT_EQ(Target(Previous()), "11.3.0.3_1");
  EXPECT_EQ(Read(), S::Upgrade);
  Set(S::Upgrade, S::Start);
  EXPECT_EQ(Target(Current()), "11.3.0.3_2");
  EXPECT_FALSE(fs::is_symlink(Upgrade()));
  EXPECT_EQ(Read(), S::Start);
  Set(S::Start, S::Installed);
  EXPECT_EQ(Read(), S::Installed);
  EXPECT_FALSE(PackageExists("11.3.0.3_1"));
  EXPECT_TRUE(PackageExists("11.3.0.3_2"));

  EXPECT_TRUE(Logged("Changing upgrade state NotInstalled -> Installed ...")) << LogText();
  EXPECT_TRUE(Logged("Upgrade state changed NotInstalled -> Installed"));
  EXPECT_TRUE(Logged("Upgrade state changed Start -> Installed"));
}

TEST_F(UpgradeStateTest, FailedStartRollsBackAndNextPackageReplacesTheFailedOne) {
  Package("11.3.0.3_1");
  Package("11.3.0.3_2");
  Package("11.3.0.3_3");
  Link(Current(), "11.3.0.3_2");
  Link(Previous(), "11.3.0.3_1");
  Set(S::Start, S::StartFailed);
  EXPECT_EQ(Target(Failed()), "11.3.0.3_2");
  EXPECT_EQ(Read(), S::StartFailed);
  Set(S::StartFailed, S::RollingBack);
  EXPECT_EQ(Target(Current()), "11.3.0.3_1");
  EXPECT_EQ(Read(), S::RollingBack);
  Set(S::RollingBack, S::RolledBack);
  EXPECT_EQ(Target(Upgrade()), "11.3.0.3_2");
  EXPECT_EQ(Read(), S::RolledBack);
  Set(S::RolledBack, S::PackageReconfigured, "11.3.0.3_3");
  EXPECT_EQ(Target(Upgrade()), "11.3.0.3_3");
  EXPECT_FALSE(PackageExists("11.3.0.3_2"));
  EXPECT_EQ(Read(), S::PackageReconfigured);
}

// A package installed again under the same value is current, previous, failed and upgrade at once.
TEST_F(UpgradeStateTest, TreeThatStaysInUseIsNeverDeleted) {
  Package("11.3.0.3_1");
  Link(Current(), "11.3.0.3_1");
  Link(Upgrade(), "11.3.0.3_1");
  Set(S::PackageReconfigured, S::Upgrade);
  Set(S::Upgrade, S::Start);
  Set(S::Start, S::Installed);
  EXPECT_EQ(Read(), S::Installed);
  EXPECT_EQ(Target(Current()), "11.3.0.3_1");
  EXPECT_TRUE(PackageExists("11.3.0.3_1"));
  EXPECT_TRUE(Logged("Directory \"" + fs::canonical(paths_.DataDir() / "11.3.0.3_1").string() +
                     "\" kept: \"" + Current().string() + "\" points to it"))
      << LogText();

  // After a rollback the failed package delivered again under its own value becomes the upgrade.
  Package("11.3.0.3_2");
  Link(Failed(), "11.3.0.3_2");
  Link(Upgrade(), "11.3.0.3_2");
  ASSERT_EQ(Read(), S::RolledBack);
  Set(S::RolledBack, S::PackageReconfigured, "11.3.0.3_2");
  EXPECT_EQ(Read(), S::PackageReconfigured);
  EXPECT_TRUE(PackageExists("11.3.0.3_2"));
  EXPECT_TRUE(PackageExists("11.3.0.3_1"));
}

TEST_F(UpgradeStateTest, SameStateChangesAndLogsNothing) {
  Link(Current(), "a");
  for (UpgradeState state : {S::Installed, S::UpgradeFailed, S::UpgradeWithRenaming, S::NotInstalled}) {
    Set(state, state, "b");
  }
  EXPECT_EQ(Target(Current()), "a");
  EXPECT_FALSE(fs::exists(Upgrade()));
  EXPECT_EQ(LogText().find("upgrade state"), std::string::npos) << LogText();
}

TEST_F(UpgradeStateTest, PairsOutsideTheTableThrowAfterTheOpeningLine) {
  const std::pair<UpgradeState, UpgradeState> pairs[] = {
      {S::UpgradeFailed, S::Installed},
      {S::UpgradeWithRenaming, S::Installed},
      {S::Installed, S::UpgradeWithRenaming},
      {S::NotInstalled, S::PackageReconfigured},
      {S::Installed, S::Upgrade},
      {S::StartFailed, S::Installed},
      {S::NotInstalled, static_cast<UpgradeState>(18)},
  };
  Link(Current(), "a");
  for (const auto& [from, to] : pairs) {
    const std::string fromName = vesk::types::ToString(from);
    const std::string toName = vesk::types::ToString(to);
    SCOPED_TRACE(fromName + " -> " + toName);
    try {
      Set(from, to, "b");
      ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& error) {
      EXPECT_EQ(std::string(error.what()),
                "Unexpected upgrade state transition " + fromName + " -> " + toName);
    }
    EXPECT_TRUE(Logged("Changing upgrade state " + fromName + " -> " + toName + " ..."));
  }
  EXPECT_EQ(LogText().find("Upgrade state changed"), std::string::npos);
  EXPECT_EQ(Target(Current()), "a");
  EXPECT_FALSE(fs::exists(fs::symlink_status(Upgrade())));
}

TEST_F(UpgradeStateTest, PendingPackageReplacesAPlainFileButCreatesAMissingLinkQuietly) {
  Link(Current(), "a");
  Set(S::Installed, S::PackageReconfigured, "b");
  EXPECT_EQ(Target(Upgrade()), "b");
  EXPECT_EQ(LogText().find(" removed\n"), std::string::npos) << LogText();

  fs::remove(Upgrade());
  std::ofstream(Upgrade().string()) << "x";
  Set(S::Installed, S::PackageReconfigured, "c");
  EXPECT_EQ(Target(Upgrade()), "c");
  EXPECT_NE(LogText().find("install-upgrade\" removed\n"), std::string::npos) << LogText();
}

TEST_F(UpgradeStateTest, InstallOverADirectoryFailsAndKeepsIt) {
  fs::create_directories(Current());
  ASSERT_EQ(Read(), S::NotInstalled);
  EXPECT_THROW(Set(S::NotInstalled, S::Installed, "a"), fs::filesystem_error);
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(Current())));
  EXPECT_EQ(LogText().find("Upgrade state changed"), std::string::npos);
}

TEST_F(UpgradeStateTest, DanglingFailedLinkIsRemovedWithoutDeletingATree) {
  Package("keep");
  Link(Current(), "keep");
  Link(Failed(), "gone");
  Link(Upgrade(), "gone");
  Set(S::RolledBack, S::PackageReconfigured, "new");
  EXPECT_FALSE(fs::exists(fs::symlink_status(Failed())));
  EXPECT_EQ(Target(Upgrade()), "new");
  EXPECT_TRUE(PackageExists("keep"));
  EXPECT_EQ(LogText().find("deleted"), std::string::npos);
  EXPECT_TRUE(Logged("Upgrade state changed RolledBack -> PackageReconfigured"));
}

}  // namespace
}  // namespace vesk::supervisor
