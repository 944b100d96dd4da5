// The upgrade state derived from install-state links in a scratch directory, the upgrade file reader
// and the marker tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <boost/property_tree/ini_parser.hpp>

#include "vesk_common/tools/install_state.h"
#include "vesk_common/tools/tests/scratch_directory.h"

namespace vesk::tools {
namespace {

namespace fs = std::filesystem;
namespace S = vesk::types::UpgradeState;

// Supplies the paths of four links and the upgrade file in a scratch directory. None of them
// exists at first, so each test creates just the entries its state needs.
class InstallStateTest : public ::testing::Test {
 protected:
  std::string Path(const char* name) const { return (scratch_ / name).string(); }
  // create_symlink takes the target first, the reverse of this helper. It does not need the target
  // to exist, which lets the tests use made-up texts such as "/opt/a".
  void Link(const std::string& link, const std::string& target) { fs::create_symlink(target, link); }
  // The temporary stream is closed at the end of the statement, so the text is in the file before
  // the next call reads it. An existing file is truncated first.
  void WriteFile(const std::string& path, const char* text) { std::ofstream(path) << text; }

  // Must stay declared before paths_: members are initialised in order of declaration, and Path()
  // reads scratch_.
  testing::ScratchDirectory scratch_{"install_state"};
  InstallStatePaths paths_{Path("install-current"), Path("install-upgrade"), Path("install-previous"),
                           Path("install-failed"), Path("upgrade.ini")};
};

TEST_F(InstallStateTest, WithoutCurrentLinkIsNotInstalledWhateverElseExists) {
  EXPECT_EQ(ReadUpgradeState(paths_), S::NotInstalled);
  Link(paths_.upgrade, "/opt/a");
  Link(paths_.previous, "/opt/b");
  Link(paths_.failed, "/opt/c");
  WriteFile(paths_.upgradeIni, "Version=1\n");
  EXPECT_EQ(ReadUpgradeState(paths_), S::NotInstalled);
}

TEST_F(InstallStateTest, CurrentAsDirectoryIsNotInstalled) {
  fs::create_directory(paths_.current);
  EXPECT_EQ(ReadUpgradeState(paths_), S::NotInstalled);
}

// The upgrade file is tested for existence alone, so even a directory of that name counts, and it
// takes precedence over the links. Without it these same links, with "/opt/a" and "/opt/b"
// differing, would give StartFailed.
TEST_F(InstallStateTest, UpgradeFileOfAnyTypeMeansUpgradeWithRenaming) {
  Link(paths_.current, "/opt/a");
  Link(paths_.previous, "/opt/b");
  Link(paths_.failed, "/opt/b");
  fs::create_directory(paths_.upgradeIni);
  EXPECT_EQ(ReadUpgradeState(paths_), S::UpgradeWithRenaming);
}

// Says which links exist besides current, which is present in every case. Previous and failed
// together without upgrade are left to a separate test, because that state also depends on the
// link texts.
struct LinkCase {
  bool upgrade;
  bool previous;
  bool failed;
  supervisor::UpgradeState expected;
};

TEST_F(InstallStateTest, LinkCombinationsGiveTheirStates) {
  const LinkCase cases[] = {
      {false, false, false, S::Installed},          {false, true, false, S::Start},
      {true, false, false, S::PackageReconfigured}, {true, true, false, S::Upgrade},
      {true, false, true, S::RolledBack},           {false, false, true, S::RollingBack},
  };
  for (const LinkCase& c : cases) {
    // Clears what the row before left, so that each state comes from its own links alone. remove
    // deletes the link and not its target, and a missing name is no error.
    for (const std::string* link : {&paths_.current, &paths_.upgrade, &paths_.previous, &paths_.failed})
      fs::remove(*link);
    Link(paths_.current, "/opt/current");
    if (c.upgrade) Link(paths_.upgrade, "/opt/upgrade");
    if (c.previous) Link(paths_.previous, "/opt/previous");
    if (c.failed) Link(paths_.failed, "/opt/failed");
    EXPECT_EQ(ReadUpgradeState(paths_), c.expected) << c.upgrade << c.previous << c.failed;
  }
}

// If the file and the directory counted as links, this would be the combination of upgrade and
// previous, which gives Upgrade.
TEST_F(InstallStateTest, RegularFilesInPlaceOfLinksCountAsMissing) {
  Link(paths_.current, "/opt/current");
  WriteFile(paths_.upgrade, "");
  fs::create_directory(paths_.previous);
  EXPECT_EQ(ReadUpgradeState(paths_), S::Installed);
}

// The two link texts are compared as they stand, without resolving them: "/opt/a" and "/opt/a/"
// would lead to the same directory but still count as different. "/opt/ab" makes sure that a
// common beginning is not enough.
TEST_F(InstallStateTest, FailedStateComparesTheLinkTextsOfCurrentAndPrevious) {
  struct {
    const char* current;
    const char* previous;
    supervisor::UpgradeState expected;
  } const cases[] = {
      {"/opt/a", "/opt/a", S::UpgradeFailed},
      {"/opt/a", "/opt/b", S::StartFailed},
      {"/opt/a", "/opt/ab", S::StartFailed},
      {"/opt/a", "/opt/a/", S::StartFailed},
  };
  for (const auto& c : cases) {
    fs::remove(paths_.current);
    fs::remove(paths_.previous);
    fs::remove(paths_.failed);
    Link(paths_.current, c.current);
    Link(paths_.previous, c.previous);
    Link(paths_.failed, "/opt/failed");
    EXPECT_EQ(ReadUpgradeState(paths_), c.expected) << c.current << " vs " << c.previous;
  }
}

// What counts is the link and not its target. If the dangling link were ignored, only current
// would remain and the state would be Installed.
TEST_F(InstallStateTest, DanglingPreviousLinkStillCounts) {
  Link(paths_.current, Path("tree"));
  fs::create_directory(Path("tree"));
  Link(paths_.previous, Path("missing-tree"));
  EXPECT_EQ(ReadUpgradeState(paths_), S::Start);
}

// A missing file is an ordinary case reported by an empty optional, unlike a file that exists but
// cannot be parsed, which throws.
TEST_F(InstallStateTest, MissingUpgradeFileGivesNoContent) {
  EXPECT_FALSE(ReadUpgradeIni(paths_.upgradeIni).has_value());
}

TEST_F(InstallStateTest, UpgradeFileGivesTopLevelKeysOnly) {
  WriteFile(paths_.upgradeIni, "Version=11.3.0.3\n");
  auto content = ReadUpgradeIni(paths_.upgradeIni);
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(content->Version, "11.3.0.3");
  // A missing key gives an empty text, so callers cannot tell it from a key with an empty value.
  EXPECT_EQ(content->RestartCommand, "");

  WriteFile(paths_.upgradeIni, "Version=2\nRestartCommand=/bin/true --x\n");
  content = ReadUpgradeIni(paths_.upgradeIni);
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(content->Version, "2");
  EXPECT_EQ(content->RestartCommand, "/bin/true --x");

  // Keys below a section header become children of that section in the property tree, so a lookup
  // at the top level finds neither. The file still parses, which is why there is content with two
  // empty texts.
  WriteFile(paths_.upgradeIni, "[General]\nVersion=2\nRestartCommand=x\n");
  content = ReadUpgradeIni(paths_.upgradeIni);
  ASSERT_TRUE(content.has_value());
  EXPECT_EQ(content->Version, "");
  EXPECT_EQ(content->RestartCommand, "");
}

TEST_F(InstallStateTest, MalformedOrUnreadableUpgradeFileThrows) {
  WriteFile(paths_.upgradeIni, "no equals sign here\n");
  EXPECT_THROW(ReadUpgradeIni(paths_.upgradeIni), boost::property_tree::ini_parser_error);
  fs::remove(paths_.upgradeIni);
  // The path exists again, now as a directory, so this is not the missing-file case: reading it
  // must throw the same exception type as malformed text.
  fs::create_directory(paths_.upgradeIni);
  EXPECT_THROW(ReadUpgradeIni(paths_.upgradeIni), boost::property_tree::ini_parser_error);
}

TEST_F(InstallStateTest, MarkersFollowTheirFiles) {
  EXPECT_FALSE(IsKernelModuleLoaded(Path("version").c_str()));
  EXPECT_FALSE(IsContainerEnvironment(Path("containerenv").c_str()));
  WriteFile(Path("version"), "1");
  // A dangling link separates the two markers: a test that follows it finds nothing, one that
  // looks at the link itself finds an entry.
  Link(Path("containerenv"), Path("missing"));
  EXPECT_TRUE(IsKernelModuleLoaded(Path("version").c_str()));
  // The container marker does not follow links; the module marker does.
  EXPECT_TRUE(IsContainerEnvironment(Path("containerenv").c_str()));
  Link(Path("version-link"), Path("missing"));
  EXPECT_FALSE(IsKernelModuleLoaded(Path("version-link").c_str()));
}

}  // namespace
}  // namespace vesk::tools
