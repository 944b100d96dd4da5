// The logged file, link and setting-file operations and the product facts, in a temporary directory.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <fstream>
#include <ios>
#include <iostream>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>
#include <boost/property_tree/ini_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "supervisor/launcher_operations.h"
#include "supervisor/service.h"
#include "supervisor/tests/standard_streams.h"

namespace vesk::supervisor {
namespace {

namespace fs = boost::filesystem;
using boost::property_tree::ptree;

class LauncherOperationsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDirectory_ = fs::current_path();
    streams_.Redirect(STDOUT_FILENO, "log");
    streams_.Redirect(STDERR_FILENO, "programs");
  }
  void TearDown() override {
    fs::current_path(savedDirectory_);
    streams_.Restore();
    // Failure messages went to the captured log too.
    if (HasFailure()) std::cout << LogText();
  }

  // The log so far, without the time and process prefix of each record.
  std::string LogText() const {
    std::string text;
    std::istringstream records(streams_.Read("log"));
    for (std::string line; std::getline(records, line);) {
      const std::size_t prefix = line.find("}: ");
      text += (prefix == std::string::npos ? line : line.substr(prefix + 3)) + "\n";
    }
    return text;
  }

  Path At(const std::string& name) const { return streams_.Path("root") / name; }

  Path WriteFile(const std::string& name, const std::string& text) const {
    const Path file = At(name);
    fs::create_directories(file.parent_path());
    std::ofstream(file.string()) << text;
    return file;
  }

  static std::string Quoted(const Path& path) { return '"' + path.string() + '"'; }

  const LauncherOperations operations{};
  testing::StandardStreams streams_;
  Path savedDirectory_;
};

TEST_F(LauncherOperationsTest, DetectUpgradeModeFollowsWhichInstallationsExist) {
  fs::create_directories(At("tree"));
  fs::create_symlink(At("tree"), At("live"));
  fs::create_symlink(At("gone"), At("dangling"));
  const Path absent = At("absent");
  struct Case {
    Path own;
    Path previous;
    InstallMode mode;
  };
  const Case cases[] = {
      {absent, At("live"), InstallMode::UpgradeWithRenaming},
      {At("tree"), At("live"), InstallMode::UpgradeWithRenaming},
      {At("live"), absent, InstallMode::UpgradeWithoutRenaming},
      {absent, At("dangling"), InstallMode::Install},
      {At("dangling"), absent, InstallMode::Install},
      {At("live"), At("live"), InstallMode::UpgradeWithoutRenaming},
      {absent, absent, InstallMode::Install},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(operations.DetectUpgradeMode(c.own, c.previous), c.mode) << c.own << " " << c.previous;
  }
}

TEST_F(LauncherOperationsTest, InstallModeNamesAreFixed) {
  EXPECT_EQ(InstallModeName(InstallMode::Install), "Install");
  EXPECT_EQ(InstallModeName(InstallMode::UpgradeWithoutRenaming), "UpgradeWithoutRenaming");
  EXPECT_EQ(InstallModeName(InstallMode::UpgradeWithRenaming), "UpgradeWithRenaming");
  EXPECT_EQ(InstallModeName(static_cast<InstallMode>(3)), "");
}

TEST_F(LauncherOperationsTest, RemoveFileRemovesTheEntryItselfAndLogsOnlyARemoval) {
  operations.RemoveFile(At("absent"));
  EXPECT_EQ(LogText(), "");

  WriteFile("dir/file", "x");
  fs::create_symlink(At("dir"), At("link"));
  operations.RemoveFile(At("link"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(At("link"))));
  EXPECT_TRUE(fs::exists(At("dir/file")));
  EXPECT_EQ(LogText(), Quoted(At("link")) + " removed\n");

  EXPECT_THROW(operations.RemoveFile(At("dir")), fs::filesystem_error);
  EXPECT_EQ(LogText(), Quoted(At("link")) + " removed\n");
}

TEST_F(LauncherOperationsTest, RemoveLinkedTreeRemovesLinkAndTarget) {
  WriteFile("tree/sub/file", "x");
  fs::create_symlink("tree", At("current"));
  ASSERT_EQ(chdir(At("").c_str()), 0);
  operations.RemoveLinkedTree(At("current"), {At("current"), At("other")});
  EXPECT_FALSE(fs::exists(At("tree")));
  EXPECT_EQ(LogText(), Quoted(At("current")) + " removed\nDirectory " + Quoted(At("tree")) + " deleted\n");
}

// However the other link spells the same tree, the tree stays and only the removed link goes.
TEST_F(LauncherOperationsTest, RemoveLinkedTreeKeepsATreeAnotherLinkPointsTo) {
  WriteFile("tree/sub/file", "x");
  fs::create_symlink("tree", At("previous"));
  fs::create_symlink(At("tree"), At("current"));
  fs::create_symlink("./tree/sub/../", At("upgrade"));
  fs::create_directories(At("elsewhere"));
  fs::create_symlink("elsewhere", At("unrelated"));
  for (const char* user : {"current", "upgrade"}) {
    SCOPED_TRACE(user);
    fs::remove(At("previous"));
    fs::create_symlink("tree", At("previous"));
    operations.RemoveLinkedTree(At("previous"), {At("unrelated"), At("absent"), At(user)});
    EXPECT_FALSE(fs::exists(fs::symlink_status(At("previous"))));
    EXPECT_TRUE(fs::exists(At("tree/sub/file")));
  }
  const std::string upgradeLine =
      "Directory " + Quoted(At("tree")) + " kept: " + Quoted(At("upgrade")) + " points to it\n";
  EXPECT_NE(LogText().find(Quoted(At("previous")) + " removed\n" + upgradeLine), std::string::npos)
      << LogText();
}

TEST_F(LauncherOperationsTest, RemoveLinkedTreeOfDanglingOrAbsentLinkRemovesOnlyTheLink) {
  fs::create_directories(At(""));
  fs::create_symlink(At("gone"), At("dangling"));
  operations.RemoveLinkedTree(At("dangling"), {});
  operations.RemoveLinkedTree(At("absent"), {});
  EXPECT_FALSE(fs::exists(fs::symlink_status(At("dangling"))));
  EXPECT_EQ(LogText(), Quoted(At("dangling")) + " removed\n");
}

// The note of a removal cut short: the next run deletes the tree, or keeps it when a link points to
// it, and drops the note; a tree that is gone already leaves only the note to drop.
TEST_F(LauncherOperationsTest, FinishPendingRemovalDeletesOnlyTreesNoLinkPointsTo) {
  WriteFile("half/sub/file", "x");
  WriteFile("used/file", "x");
  fs::create_symlink("used", At("current"));
  ASSERT_EQ(chdir(At("").c_str()), 0);
  const Path marker = At(kPendingRemovalName);
  const std::vector<Path> links = {At("current"), At("absent")};

  fs::create_symlink("half", marker);
  operations.FinishPendingRemoval(marker, links);
  EXPECT_FALSE(fs::exists(At("half")));
  EXPECT_EQ(LogText(), "Completing the removal of " + Quoted(At("half")) + " ...\nDirectory " +
                           Quoted(At("half")) + " deleted\n");

  for (const char* target : {"used", "./used/", "gone"}) {
    SCOPED_TRACE(target);
    fs::create_symlink(target, marker);
    operations.FinishPendingRemoval(marker, links);
    EXPECT_FALSE(fs::exists(fs::symlink_status(marker)));
  }
  EXPECT_TRUE(fs::exists(At("used/file")));
  operations.FinishPendingRemoval(marker, links);
}

TEST_F(LauncherOperationsTest, UseFanotifyAcceptsExactlyTrueYesOrOne) {
  const std::pair<const char*, bool> cases[] = {
      {"true", true}, {"yes", true}, {"1", true},   {"True", false},
      {"YES", false}, {"on", false}, {" 1", false}, {"", false},
  };
  for (const auto& [value, on] : cases) {
    ptree settings;
    settings.put("General.UseFanotify", value);
    EXPECT_EQ(operations.UseFanotify(settings), on) << '"' << value << '"';
  }
  EXPECT_FALSE(operations.UseFanotify(ptree()));
  EXPECT_EQ(LogText().find("Fanotify is ON\nFanotify is ON\nFanotify is ON\nFanotify is OFF\n"), 0u)
      << LogText();
}

TEST_F(LauncherOperationsTest, SymlinkOperationsKeepTheLinkContent) {
  fs::create_directories(At(""));
  operations.CreateSymlink(At("a"), "relative/target");
  operations.CopySymlink(At("a"), At("b"));
  EXPECT_EQ(fs::read_symlink(At("b")).string(), "relative/target");
  EXPECT_THROW(operations.CreateSymlink(At("a"), "other"), fs::filesystem_error);

  operations.ReplaceSymlink(At("a"), "other");
  EXPECT_EQ(fs::read_symlink(At("a")).string(), "other");
  operations.MoveSymlink(At("a"), At("b"));
  EXPECT_EQ(fs::read_symlink(At("b")).string(), "other");
  EXPECT_FALSE(fs::exists(fs::symlink_status(At("a"))));

  EXPECT_EQ(LogText(), "Symlink created " + Quoted(At("a")) + " -> \"relative/target\"\n" +
                           "Symlink copied " + Quoted(At("a")) + " -> " + Quoted(At("b")) + "\n" +
                           Quoted(At("a")) + " removed\n" + "Symlink created " + Quoted(At("a")) +
                           " -> \"other\"\n" + "Symlink moved " + Quoted(At("a")) + " -> " + Quoted(At("b")) +
                           "\n");
}

TEST_F(LauncherOperationsTest, CopyFileOverwritesAndHardlinkSharesTheFile) {
  const Path source = WriteFile("source", "new");
  const Path destination = WriteFile("destination", "old content");
  operations.CopyFile(source, destination);
  operations.CreateHardlink(At("hard"), source);
  std::string text;
  ASSERT_FALSE(ReadFileText(destination, text));
  EXPECT_EQ(text, "new");
  EXPECT_TRUE(fs::equivalent(At("hard"), source));
  EXPECT_THROW(operations.CopyFile(At("absent"), destination), fs::filesystem_error);
  EXPECT_EQ(LogText(), "File " + Quoted(source) + " copied to " + Quoted(destination) + "\n" +
                           "Hardlink created " + Quoted(At("hard")) + " -> " + Quoted(source) + "\n");
}

TEST_F(LauncherOperationsTest, WriteTextFileReplacesTheWholeContent) {
  const Path file = WriteFile("date.txt", "a much longer old text");
  operations.WriteTextFile(file, "1700000000");
  std::string text;
  ASSERT_FALSE(ReadFileText(file, text));
  EXPECT_EQ(text, "1700000000");
  EXPECT_EQ(LogText(), Quoted(file) + " = 1700000000\n");
  EXPECT_THROW(operations.WriteTextFile(At("no/dir/file"), "x"), std::ios_base::failure);
}

TEST_F(LauncherOperationsTest, IniFilesRoundTripAndRelativePathsAreLoggedAsGiven) {
  ptree written;
  written.put("General.UseFanotify", "yes");
  written.put("Version", "11.3.0.3");
  fs::create_directories(At("common"));
  operations.WriteIni(At("common/velt.ini").string(), written);
  ASSERT_EQ(chdir(At("common").c_str()), 0);
  ptree read;
  operations.ReadIni(Path("velt.ini"), read);
  EXPECT_EQ(read.get<std::string>("General.UseFanotify"), "yes");
  EXPECT_EQ(read.get<std::string>("Version"), "11.3.0.3");
  EXPECT_EQ(LogText(), Quoted(At("common/velt.ini")) + " updated\nReading \"velt.ini\" ...\n");
}

TEST_F(LauncherOperationsTest, SettingFileFailuresThrowWithoutAnUpdatedLine) {
  ptree deep;
  deep.put("a.b.c", "too deep");
  ptree tree;
  fs::create_directories(At(""));
  EXPECT_THROW(operations.WriteIni(At("deep.ini"), deep), boost::property_tree::ini_parser_error);
  EXPECT_THROW(operations.ReadIni(At("absent.ini"), tree), fs::filesystem_error);
  WriteFile("bad.ini", "[unclosed\n");
  EXPECT_THROW(operations.ReadIni(At("bad.ini"), tree), boost::property_tree::ini_parser_error);
  EXPECT_THROW(operations.WriteXml(At("no/dir/a.xml"), tree), std::ios_base::failure);
  EXPECT_EQ(LogText().find("updated"), std::string::npos) << LogText();
}

std::vector<std::string> DirectoryNames(const Path& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(LauncherOperationsTest, SettingFileIsReplacedWholeKeepingItsModeAndLinks) {
  const Path file = WriteFile("common/velt.ini", "[General]\nOld=1\n");
  chmod(file.c_str(), 0640);
  fs::create_symlink("velt.ini", At("common/link.ini"));
  ptree tree;
  tree.put("General.New", "2");
  operations.WriteIni(At("common/link.ini"), tree);
  std::string text;
  ASSERT_FALSE(ReadFileText(file, text));
  EXPECT_EQ(text, "[General]\nNew=2\n");
  EXPECT_TRUE(fs::is_symlink(At("common/link.ini")));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms(0640));
  EXPECT_EQ(DirectoryNames(At("common")), (std::vector<std::string>{"link.ini", "velt.ini"}));
  EXPECT_EQ(LogText(), Quoted(At("common/link.ini")) + " updated\n");
}

// A write that fails part-way (here: past the file size limit) leaves the old file and throws.
TEST_F(LauncherOperationsTest, FailedWriteThrowsAndKeepsTheOldFile) {
  const Path file = WriteFile("common/velt.ini", "[General]\nOld=1\n");
  ptree tree;
  tree.put("General.Long", std::string(4096, 'x'));
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{100, 100};
    setrlimit(RLIMIT_FSIZE, &limit);
    try {
      operations.WriteIni(file, tree);
    } catch (const std::ios_base::failure&) {
      _exit(0);
    } catch (...) {
      _exit(2);
    }
    _exit(1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  std::string text;
  ASSERT_FALSE(ReadFileText(file, text));
  EXPECT_EQ(text, "[General]\nOld=1\n");
  EXPECT_EQ(DirectoryNames(At("common")), std::vector<std::string>{"velt.ini"});
  EXPECT_EQ(LogText().find("updated"), std::string::npos) << LogText();
}

// A device that swallows or refuses what is written (/dev/full) is never reported as updated.
TEST_F(LauncherOperationsTest, EntryThatIsNoRegularFileIsNotReplaced) {
  fs::create_directories(At(""));
  ASSERT_EQ(mkfifo(At("velt.ini").c_str(), 0600), 0);
  EXPECT_THROW(operations.WriteIni(At("velt.ini"), ptree()), std::ios_base::failure);
  EXPECT_THROW(operations.WriteIni(Path("/dev/full"), ptree()), std::ios_base::failure);
  EXPECT_THROW(operations.WriteXml(At(""), ptree()), std::ios_base::failure);
  EXPECT_EQ(fs::status(At("velt.ini")).type(), fs::fifo_file);
  EXPECT_EQ(DirectoryNames(At("")), std::vector<std::string>{"velt.ini"});
  EXPECT_EQ(LogText().find("updated"), std::string::npos) << LogText();
}

TEST_F(LauncherOperationsTest, XmlIsWrittenIndentedAndReadTrimmed) {
  ptree settings;
  settings.put("Settings.Value", "  padded  ");
  const PatchPaths package("velt", At("package"));
  fs::create_directories(package.AppSettingsFile().parent_path());
  operations.WriteAppSettings(package, settings);
  std::string text;
  ASSERT_FALSE(ReadFileText(package.AppSettingsFile(), text));
  EXPECT_EQ(
      text,
      "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Settings>\n  <Value>  padded  </Value>\n</Settings>\n");
  ptree read;
  operations.ReadAppSettings(package, read);
  EXPECT_EQ(read.get<std::string>("Settings.Value"), "padded");
}

TEST_F(LauncherOperationsTest, PackageScriptsGetTheInstallLog) {
  const PatchPaths package("velt", At("package"));
  fs::create_directories(package.InstallLog().parent_path());
  fs::create_directories(package.InstallScript().parent_path());
  std::ofstream(package.InstallScript().string()) << "#!/bin/sh\necho installed > \"$1\"\n";
  std::ofstream(package.UninstallScript().string()) << "#!/bin/sh\nexit 4\n";
  chmod(package.InstallScript().c_str(), 0755);
  chmod(package.UninstallScript().c_str(), 0755);

  operations.RunInstallScript(package);
  std::string text;
  ASSERT_FALSE(ReadFileText(package.InstallLog(), text));
  EXPECT_EQ(text, "installed\n");
  const CmdResult uninstall = operations.RunUninstallScript(package);
  EXPECT_EQ(uninstall.code, 4);
  EXPECT_EQ(uninstall.command, package.UninstallScript().string() + " " + package.InstallLog().string());

  chmod(package.InstallScript().c_str(), 0644);
  EXPECT_THROW(operations.RunInstallScript(package), std::runtime_error);
}

TEST_F(LauncherOperationsTest, CopyNoClobberKeepsAnExistingDestination) {
  const Path source = WriteFile("source", "new");
  const Path destination = WriteFile("destination", "old");
  operations.CopyNoClobber(source, destination);
  operations.CopyTreeNoClobber(At("source"), At("copy"));
  std::string text;
  ASSERT_FALSE(ReadFileText(destination, text));
  EXPECT_EQ(text, "old");
  ASSERT_FALSE(ReadFileText(At("copy"), text));
  EXPECT_EQ(text, "new");
  EXPECT_THROW(operations.CopyNoClobber(At("absent"), destination), std::runtime_error);
}

TEST_F(LauncherOperationsTest, ProductFactsForATestRoot) {
  const ProductPaths paths("velt", At(""));
  EXPECT_EQ(operations.MakeTorbinService(paths), nullptr);
  EXPECT_EQ(LogText(), Quoted(paths.AgentInitScript()) + " not found\n");

  const std::vector<Path> modules = operations.GetKernelModuleFiles(paths);
  ASSERT_EQ(modules.size(), 2u);
  EXPECT_EQ(modules[0], paths.KernelModules() / "trovex_oas.ko");
  EXPECT_EQ(modules[1], paths.KernelModules() / "redirfs.ko");
  fs::create_directories(paths.KernelModules());
  std::ofstream(modules[1].string()) << "module";
  operations.RemoveKernelModules(paths);
  EXPECT_FALSE(fs::exists(modules[1]));

  EXPECT_EQ(operations.GetProductGroups(),
            (std::vector<std::string>{"veltadmin", "veltuser", "veltaudit", "novelt"}));
  EXPECT_EQ(operations.GetProductPaths().ConfigFile().string(), "/var/opt/quillmark/velt/common/velt.ini");
  EXPECT_EQ(operations.GetZorvPaths().ConfigFile().string(), "/var/opt/quillmark/zorv/common/zorv.ini");
}

}  // namespace
}  // namespace vesk::supervisor
