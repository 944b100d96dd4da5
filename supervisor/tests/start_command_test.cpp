// Unit tests of the start command's decisions: the watchdog server's command line, the trace level,
// the first start after an upgrade, the purge of the previous product and the kernel module checks.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <boost/filesystem.hpp>
#include <boost/property_tree/ptree.hpp>

#include "supervisor/start_command.h"
#include "test_support/watchdog_options.h"

namespace vesk::supervisor {
namespace {

namespace fs = boost::filesystem;
namespace state = vesk::types::UpgradeState;
using Arguments = std::vector<std::string>;

const std::string kStarter =
    "/var/opt/quillmark/velt/install-current/opt/quillmark/velt/libexec/velt-starter";

Arguments DefaultWatchdogArguments() {
  Arguments arguments = {"/var/opt/quillmark/velt/install-current/opt/quillmark/velt/libexec/wdserver"};
  for (const std::string& word : test_support::DefaultWatchdogOptions()) arguments.push_back(word);
  for (const std::string& word : {std::string("-d"), std::string("-e"), kStarter}) arguments.push_back(word);
  return arguments;
}

Arguments WatchdogArguments(const boost::property_tree::ptree& settings, const std::string& level,
                            bool firstStart) {
  const ProductPaths product("velt");
  return detail::WatchdogArguments(product, product.InstallCurrent(), settings, level, firstStart);
}

// The value that follows `option` in the argument vector.
std::string OptionValue(const Arguments& arguments, const std::string& option) {
  for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
    if (arguments[i] == option) {
      return arguments[i + 1];
    }
  }
  ADD_FAILURE() << option << " missing";
  return {};
}

TEST(WatchdogArguments, CarryEveryDefaultWithoutWatchdogSection) {
  boost::property_tree::ptree settings;
  settings.put("General.PackageType", "deb");
  EXPECT_EQ(WatchdogArguments(settings, "0", false), DefaultWatchdogArguments());
}

TEST(WatchdogArguments, FirstStartPassesImportToStarter) {
  Arguments expected = DefaultWatchdogArguments();
  expected.insert(expected.end(), {"--trace-level", "Detailed", "--import-settings"});
  EXPECT_EQ(WatchdogArguments({}, "0", true), expected);
}

TEST(WatchdogArguments, TakeConfiguredValuesAsTheyStand) {
  boost::property_tree::ptree settings;
  settings.put("Watchdog.MaxMemory", "");
  settings.put("Watchdog.MaxRestartCount", "9");
  settings.put("Watchdog.TimeoutAfterKill", "1h");
  settings.put("Watchdog.MaxSwapMemory", "10%");
  const Arguments arguments = WatchdogArguments(settings, "800", false);

  EXPECT_EQ(arguments.size(), DefaultWatchdogArguments().size());
  EXPECT_EQ(OptionValue(arguments, "--trace-level"), "800");
  EXPECT_EQ(OptionValue(arguments, "--max-used-mem"), "");
  EXPECT_EQ(OptionValue(arguments, "--n-restart"), "9");
  EXPECT_EQ(OptionValue(arguments, "--timeout-after-kill-signal"), "1h");
  EXPECT_EQ(OptionValue(arguments, "--max-used-swap"), "10%");
  EXPECT_EQ(OptionValue(arguments, "--activity-timeout"), "2m");
  EXPECT_EQ(arguments.back(), kStarter);
}

TEST(WatchdogArguments, FollowTheProductLineOfThePaths) {
  const ProductPaths zorv("zorv");
  const Arguments arguments = detail::WatchdogArguments(zorv, zorv.InstallCurrent(), {}, "0", false);
  EXPECT_EQ(arguments.front(), "/var/opt/quillmark/zorv/install-current/opt/quillmark/zorv/libexec/wdserver");
  EXPECT_EQ(OptionValue(arguments, "--trace-file"), "/var/log/quillmark/zorv/zorv_wdserver.log");
  EXPECT_EQ(OptionValue(arguments, "-p"), "/var/run/wdserver.pid");
}

TEST(WatchdogTraceLevel, MapsEveryTracingLevelTo800) {
  const struct {
    const char* name;
    const char* level;
  } cases[] = {{"None", "0"}, {"NotDetailed", "800"}, {"Detailed", "800"}, {"MediumDetailed", "800"}};
  for (const auto& c : cases) {
    EXPECT_EQ(detail::WatchdogTraceLevel(c.name), c.level) << c.name;
  }
}

TEST(WatchdogTraceLevel, RejectsUnknownName) {
  try {
    detail::WatchdogTraceLevel("Verbose");
    FAIL() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "There is no such 'TraceLevel::Type' value: Verbose");
  }
}

TEST(FirstStartAfterUpgrade, OnlyStartOrRenamingInstall) {
  const struct {
    UpgradeState state;
    InstallMode mode;
    bool first;
  } cases[] = {
      {state::Start, InstallMode::UpgradeWithoutRenaming, true},
      {state::Start, InstallMode::Install, true},
      {state::Installed, InstallMode::UpgradeWithRenaming, true},
      {state::Installed, InstallMode::UpgradeWithoutRenaming, false},
      {state::Installed, InstallMode::Install, false},
      {state::RolledBack, InstallMode::UpgradeWithRenaming, false},
      {state::PackageReconfigured, InstallMode::UpgradeWithoutRenaming, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(detail::IsFirstStartAfterUpgrade(c.state, c.mode), c.first)
        << c.state << " " << static_cast<int>(c.mode);
  }
}

TEST(PurgeArguments, DpkgOnlyForDebExactly) {
  const std::vector<std::string> packages = {"zorv", "zorv-gui"};
  EXPECT_EQ(detail::PurgeArguments("deb", packages), (Arguments{"dpkg", "-P", "zorv", "zorv-gui"}));
  for (const char* type : {"DEB", "rpm", "", "deb "}) {
    EXPECT_EQ(detail::PurgeArguments(type, packages), (Arguments{"rpm", "-e", "zorv", "zorv-gui"})) << type;
  }
}

TEST(PackagesToRemove, GuiPackageOnlyWhenItsProgramIsInstalled) {
  PatchManifest manifest;
  manifest.PackageName = "zorv";
  manifest.GuiPackageName = "zorv-gui";
  EXPECT_EQ(detail::PackagesToRemove(manifest, true), (Arguments{"zorv", "zorv-gui"}));
  EXPECT_EQ(detail::PackagesToRemove(manifest, false), (Arguments{"zorv"}));
}

TEST(PackagesToRemove, NeverNamesTheProductsOwnPackages) {
  const PatchManifest defaults;  // a previous manifest without names yields the product's own
  EXPECT_TRUE(detail::PackagesToRemove(defaults, true).empty());

  PatchManifest manifest;
  manifest.PackageName = "zorv";
  EXPECT_EQ(detail::PackagesToRemove(manifest, true), (Arguments{"zorv"}));
}

TEST(PackagesToRemove, LeavesOutTextsThePackageToolWouldTakeForOptions) {
  PatchManifest manifest;
  manifest.PackageName = "--pending";
  manifest.GuiPackageName = "";
  EXPECT_TRUE(detail::PackagesToRemove(manifest, true).empty());
  manifest.GuiPackageName = "zorv-gui";
  EXPECT_EQ(detail::PackagesToRemove(manifest, true), (Arguments{"zorv-gui"}));
}

TEST(KernelModuleBuild, RefusedWhereverTheConfigurationIsNamed) {
  EXPECT_TRUE(detail::RefusesKernelModuleBuild("NAME=\"Astra\"\nID=astra\n"));
  EXPECT_TRUE(detail::RefusesKernelModuleBuild("VARIANT_ID=astra_se\n"));
  EXPECT_FALSE(detail::RefusesKernelModuleBuild("ID=debian\nID_LIKE=astra\n"));
  EXPECT_FALSE(detail::RefusesKernelModuleBuild(""));
}

class KernelModuleFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / fs::unique_path("start-command-%%%%-%%%%");
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  Path Touch(const char* name) {
    const Path file = dir / name;
    fs::ofstream(file) << "module";
    return file;
  }

  Path dir;
};

TEST_F(KernelModuleFiles, ExistOnlyWhenEveryFileIsThere) {
  const Path oas = Touch("trovex_oas.ko");
  const Path redirfs = dir / "redirfs.ko";
  EXPECT_FALSE(detail::AllFilesExist({oas, redirfs}));
  fs::create_symlink(dir / "nowhere", redirfs);
  EXPECT_FALSE(detail::AllFilesExist({oas, redirfs})) << "a dangling link is no module";
  fs::remove(redirfs);
  Touch("redirfs.ko");
  EXPECT_TRUE(detail::AllFilesExist({oas, redirfs}));
  EXPECT_TRUE(detail::AllFilesExist({}));
}

TEST_F(KernelModuleFiles, ModuleLoadedWhenItsVersionFileExists) {
  EXPECT_FALSE(detail::IsKernelModuleLoaded(dir / "trovex_oas.version"));
  EXPECT_TRUE(detail::IsKernelModuleLoaded(Touch("trovex_oas.version")));
}

// Exit handlers of the test process mark the file when they run in another process.
pid_t testProcess = 0;
std::string exitMarker;
void MarkForeignExit() {
  if (getpid() != testProcess) std::ofstream(exitMarker) << "exit handlers ran in " << getpid() << "\n";
}

TEST_F(KernelModuleFiles, BackgroundChildEndsWithStatusZeroWithoutTheParentsExitHandlers) {
  testProcess = getpid();
  exitMarker = (dir / "marker").string();
  std::atexit(MarkForeignExit);
  const std::function<void()> bodies[] = {[] {}, [] { throw std::runtime_error("check failed"); },
                                          [] { throw 7; }};
  for (const auto& body : bodies) {
    const pid_t child = detail::RunInBackground(body);
    ASSERT_GT(child, 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  EXPECT_FALSE(fs::exists(exitMarker)) << "the child ran the test process's exit handlers";
}

}  // namespace
}  // namespace vesk::supervisor
