// Start-up of velt-control before the framework runs: exit status, configuration files, dump settings
// and process parameters.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>

#include <gtest/gtest.h>

#include "control/exit_status.h"
#include "control/framework_loader.h"
#include "control/startup_configuration.h"
#include "control/tests/temp_tree.h"
#include "quon/encoding/conversions.h"

namespace {

using vesk::control::ConfigurationSources;
using vesk::control::ProductEnvironment;
using vesk::control::ServiceSettings;
using vesk::control::testing::TempTree;

// Checks the steps that prepare a run: mapping results to exit statuses, reading the ini files,
// choosing log and dump directories, filling the process parameters and opening the loader
// library. File-based tests work inside a TempTree and pass its paths and a user id explicitly, so
// neither the real configuration nor the account running the tests decides those inputs. The Text
// overloads turn both framework string types into std::string for comparison.
std::string Text(const quon::types::string8_t& text) { return std::string(text.c_str(), text.size()); }
std::string Text(const quon::types::string16_t& text) { return quon::ConvertUtf16ToUtf8(text); }

// In the 0x2d28 range the status is the low part minus one: 0x2d280041 has low part 65 and gives
// 64. This holds from low part 2 up to 0xa5, which gives 164. Low part 1 would come out as 0 and
// look like success, so it gives 164 like other unlisted results. Plain 1 is a case of its own and
// gives 65.
TEST(ExitStatus, MapsResultsToStatuses) {
  const struct {
    std::uint32_t result;
    int status;
  } cases[] = {
      {0, 0},
      {1, 65},
      {0x2d280002, 1},
      {0x2d280003, 2},
      {0x2d280041, 64},
      {0x2d280042, 65},
      {0x2d280049, 72},
      {0x2d28004d, 76},
      {0x2d2800a5, 164},
      {0x2d2800a6, 164},
      {0x2d280001, 164},
      {2, 164},
      {0x8000004b, 164},
      {0xffffffff, 164},
  };
  for (const auto& c : cases)
    EXPECT_EQ(vesk::control::ResultToExitCode(static_cast<result_t>(c.result)), c.status)
        << std::hex << c.result;
}

class Configuration : public ::testing::Test {
 protected:
  // Loads with `ini` as the product ini file (none when empty) as an ordinary user.
  void Load(const std::string& ini, bool writeIni = true) {
    ConfigurationSources sources;
    // Without writeIni the path is still passed but no file exists there, which exercises the
    // missing-file branch.
    sources.productIni = writeIni ? tree.Write("velt.ini", ini) : tree.Path("velt.ini");
    sources.agreementsIni = tree.Path("agreements.ini");
    // A non-root id makes the loader choose the per-user log directory, whose last component is
    // this id.
    sources.userId = 1000;
    vesk::control::LoadProductConfiguration(settings, &environment, sources);
  }

  TempTree tree;
  ServiceSettings settings;
  ProductEnvironment environment;
};

TEST_F(Configuration, MissingFileKeepsDefaultsAndUsesTheUserLogDirectory) {
  Load("", false);
  EXPECT_EQ(environment.ExecArgMax, 1u);
  EXPECT_EQ(Text(environment.Locale), "en_US.UTF-8");
  EXPECT_EQ(Text(environment.Language), "en");
  EXPECT_EQ(Text(environment.ServiceSocket), "/var/run/bl4control");
  EXPECT_EQ(environment.WtpFwMark, 0x100);
  EXPECT_EQ(Text(settings.LogDirectory), "/var/log/quillmark/velt-user/1000");
}

// Shows the accepted spellings: blanks around key and value are dropped, a surrounding pair of
// quotes is removed, booleans ignore case and also accept 1, and a GUID may stand in braces. Marks
// are hexadecimal with or without 0x, while ProxyRouteTable is decimal.
TEST_F(Configuration, ReadsEveryKeyKind) {
  Load(
      "[General]\n"
      "ExecArgMax = 7 \n"
      "ExecEnvMax=3\n"
      "PackageType=\"deb\"\n"
      "UseFanotify=Yes\n"
      "Locale=de_DE.UTF-8\n"
      "PCID={01234567-89AB-CDEF-0123-456789ABCDEF}\n"
      "MachineId=0123456789ab-cdef-0123-456789abcdef0\n"
      "ScanMemoryLimit=18446744073709551615\n"
      "CoreDumps=FALSE\n"
      "StartupTraces=1\n"
      "[Watchdog]\nPingInterval=-5\n"
      "[Network]\nWtpFwMark=0x1F\nNtpFwMark=1F\nBypassFwMark=12zz\nBypassNflogMark=80000000\n"
      "ProxyRouteTable=202\n");
  EXPECT_EQ(environment.ExecArgMax, 7u);
  EXPECT_EQ(environment.ExecEnvMax, 3u);
  EXPECT_EQ(Text(environment.PackageType), "deb");
  EXPECT_TRUE(environment.UseFanotify);
  EXPECT_EQ(Text(environment.Locale), "de_DE.UTF-8");
  EXPECT_EQ(Text(environment.Language), "de");
  const std::array<std::uint8_t, 16> pcid = {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF,
                                             0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF};
  EXPECT_EQ(environment.PCID.bytes, pcid);
  EXPECT_EQ(environment.MachineId, quon::guid_t()) << "misplaced dashes are not a GUID";
  // The largest unsigned 64-bit value, so the parser must not go through a signed or narrower
  // type.
  EXPECT_EQ(environment.ScanMemoryLimit, 18446744073709551615ull);
  EXPECT_FALSE(environment.CoreDumps);
  EXPECT_TRUE(environment.StartupTraces);
  EXPECT_EQ(environment.PingInterval, -5);
  EXPECT_EQ(environment.WtpFwMark, 0x1f);
  EXPECT_EQ(environment.NtpFwMark, 0x1f);
  // A mark is read up to the first character that is not a hex digit, so 12zz gives 0x12. Decimal
  // fields are stricter: 7x is rejected as a whole in the next test.
  EXPECT_EQ(environment.BypassFwMark, 0x12);
  EXPECT_EQ(environment.BypassNflogMark, 0x800) << "outside the signed range";
  EXPECT_EQ(environment.ProxyRouteTable, 202u);
}

// A value that cannot be read keeps the default of its own field without affecting the others.
// Section and key names are case-sensitive, so the lower-case pair at the end is ignored.
TEST_F(Configuration, UnreadableValuesLeaveTheirFieldAlone) {
  Load(
      "[General]\nExecArgMax=7x\nExecEnvMax=-1\nUseFanotify=on\nCoreDumps=\nPackageType=\"\n"
      "PCID=01234567-89AB-CDEF-0123-456789ABCDEF0\nLocale=french\nScanMemoryLimit=\n"
      "[Watchdog]\nPingInterval=99999999999\n[Network]\nWtpFwMark=zz\n"
      "[general]\nusefanotify=yes\n");
  EXPECT_EQ(environment.ExecArgMax, 1u);
  EXPECT_EQ(environment.ExecEnvMax, 0u) << "a minus sign is outside the unsigned range";
  EXPECT_FALSE(environment.UseFanotify) << "neither 'on' nor the lower-case section counts";
  EXPECT_TRUE(environment.CoreDumps);
  EXPECT_EQ(Text(environment.PackageType), "\"") << "a single quote is taken unchanged";
  // One digit too many at the end rejects the whole GUID; it is not cut to length.
  EXPECT_EQ(environment.PCID, quon::guid_t());
  EXPECT_EQ(Text(environment.Locale), "french");
  EXPECT_EQ(Text(environment.Language), "en") << "an unparsable locale falls back to English";
  EXPECT_EQ(environment.ScanMemoryLimit, 8192u);
  EXPECT_EQ(environment.PingInterval, 2000);
  // Unlike 12zz, zz has no leading hex digit at all, so nothing is read and the default stays.
  EXPECT_EQ(environment.WtpFwMark, 0x100);
}

TEST_F(Configuration, LanguageIsDerivedEvenWithoutALocaleKey) {
  // A marker value that the load must overwrite, proving that the language is worked out again
  // from the default locale.
  environment.Language = "xx";
  Load("[General]\nUnrelated=1\n");
  EXPECT_EQ(Text(environment.Language), "en");
}

// The four texts hold a repeated key, a repeated section, an unclosed section header and a line
// without an equals sign. Each is rejected as a whole: the first keeps UseFanotify false although
// its first assignment is valid. The log directory is still chosen afterwards.
TEST_F(Configuration, MalformedFilesApplyNothing) {
  for (const char* ini :
       {"[General]\nUseFanotify=yes\nUseFanotify=yes\n", "[General]\nExecArgMax=7\n[General]\n",
        "[General\nExecArgMax=7\n", "ExecArgMax\n"}) {
    // New objects for each text, so a value applied by one file cannot hide in the check of the
    // next.
    ProductEnvironment fresh;
    ServiceSettings freshSettings;
    ConfigurationSources sources;
    sources.productIni = tree.Write("bad.ini", ini);
    sources.agreementsIni = tree.Path("none.ini");
    sources.userId = 1000;
    vesk::control::LoadProductConfiguration(freshSettings, &fresh, sources);
    EXPECT_FALSE(fresh.UseFanotify) << ini;
    EXPECT_EQ(fresh.ExecArgMax, 1u) << ini;
    EXPECT_EQ(Text(freshSettings.LogDirectory), "/var/log/quillmark/velt-user/1000") << ini;
  }
}

// Both files must parse before anything is applied: ExecArgMax=7 is valid here, yet the default 1
// remains because the other file repeats a key.
TEST_F(Configuration, MalformedAgreementsFileAlsoDiscardsTheProductIni) {
  ConfigurationSources sources;
  sources.productIni = tree.Write("velt.ini", "[General]\nExecArgMax=7\n");
  sources.agreementsIni = tree.Write("agreements.ini", "[A]\nx=1\nx=2\n");
  sources.userId = 1000;
  vesk::control::LoadProductConfiguration(settings, &environment, sources);
  EXPECT_EQ(environment.ExecArgMax, 1u);
}

// Root keeps its configured directory if that is writable and otherwise falls back to the per-user
// directory for id 0. Any other user is moved to the per-user directory even when the configured
// one would do, as the third case shows.
TEST(UserLogDirectory, RootKeepsAWritableDirectoryOnly) {
  TempTree tree;
  ServiceSettings writable;
  writable.LogDirectory = quon::ConvertUtf8ToUtf16(tree.Path());
  vesk::control::ApplyUserLogDirectory(writable, 0);
  EXPECT_EQ(Text(writable.LogDirectory), tree.Path());

  ServiceSettings missing;
  missing.LogDirectory = quon::ConvertUtf8ToUtf16(tree.Path("absent/"));
  vesk::control::ApplyUserLogDirectory(missing, 0);
  EXPECT_EQ(Text(missing.LogDirectory), "/var/log/quillmark/velt-user/0");

  ServiceSettings user;
  user.LogDirectory = quon::ConvertUtf8ToUtf16(tree.Path());
  vesk::control::ApplyUserLogDirectory(user, 1000);
  EXPECT_EQ(Text(user.LogDirectory), "/var/log/quillmark/velt-user/1000");
}

// The level numbers do not rise with the setting: 2 gives 800 but 3 gives 700. Enabled depends
// only on the setting being nonzero, so the unmapped 7 is enabled with level 0.
TEST(ApplicationParameters, TraceFileFollowsTheServiceSettings) {
  const struct {
    std::uint32_t traceLevel;
    std::uint32_t level;
    bool enabled;
  } cases[] = {{0, 0, false}, {1, 300, true}, {2, 800, true}, {3, 700, true}, {7, 0, true}};
  for (const auto& c : cases) {
    ServiceSettings settings;
    settings.TraceLevel = static_cast<vesk::types::TraceLevel::Type>(c.traceLevel);
    settings.LogDirectory = u"/logs/";
    const auto parameters = vesk::control::MakeApplicationParameters(settings, "velt-control");
    ASSERT_TRUE(parameters.TraceFile.has_value());
    const auto& file = *parameters.TraceFile;
    EXPECT_EQ(file.Level, c.level) << c.traceLevel;
    EXPECT_EQ(file.Enabled, c.enabled) << c.traceLevel;
    EXPECT_EQ(Text(file.FilePrefix), "velt-control." + std::to_string(getpid()) + ".");
    EXPECT_EQ(Text(file.Directory), "/logs/");
    // 500 MiB, that is 500 * 1024 * 1024 bytes.
    EXPECT_EQ(file.MaxFileSize, 524288000u);
    EXPECT_EQ(file.MaxFileCount, 5u);
    EXPECT_EQ(file.Reserved1, 0u);
    EXPECT_FALSE(parameters.TraceSink.has_value());
    EXPECT_FALSE(parameters.TraceServer.has_value());
    EXPECT_EQ(Text(parameters.TraceLineFormat), "%Y.%m.%d %X\t%I\t%p\t");
    EXPECT_EQ(Text(parameters.ServicesLibraryPath), "/opt/quillmark/velt/lib64/libquon_services.so");
  }
}

class DumpSettings : public ::testing::Test {
 protected:
  // The order is product directory, parent of the per-user directories, user id; only the first
  // two carry a trailing slash.
  vesk::control::DumpLocations Locations(uid_t user) const {
    return {tree.Path("common/dumps/"), tree.Path("common/dumps-user/"), user};
  }
  TempTree tree;
  app_core::loader::CoreDumpSettings settings;
};

TEST_F(DumpSettings, RootUsesTheWritableProductDirectory) {
  // Written only because Write creates the parent directories, which makes common/dumps/ exist.
  tree.Write("common/dumps/.keep", "");
  vesk::control::MakeCoreDumpSettings(settings, "/opt/quillmark/velt/bin/vc2", Locations(0));
  EXPECT_EQ(Text(settings.Directory), tree.Path("common/dumps/"));
  // Only the last component of the program path enters the pattern. The %d and %p stay as literal
  // placeholders.
  EXPECT_EQ(Text(settings.DumpNamePattern), "vc2_%d_%p.dmp");
  EXPECT_EQ(settings.MaxDumpCount, 10u);
  EXPECT_FALSE(std::filesystem::exists(tree.Path("common/dumps-user")));
}

TEST_F(DumpSettings, UserGetsAPrivateDirectoryCreatedWithItsParents) {
  // Only the top level exists beforehand, so both dumps-user and 1000 below it have to be created.
  std::filesystem::create_directories(tree.Path("common"));
  // The umask belongs to the whole process, so the old value is restored right after the call,
  // before any check can end the test.
  const mode_t previous = umask(077);
  vesk::control::MakeCoreDumpSettings(settings, "velt-control", Locations(1000));
  umask(previous);
  EXPECT_EQ(Text(settings.Directory), tree.Path("common/dumps-user/1000"));
  EXPECT_EQ(Text(settings.DumpNamePattern), "velt-control_%d_%p.dmp");
  struct stat status {};
  ASSERT_EQ(stat(tree.Path("common/dumps-user/1000").c_str(), &status), 0);
  EXPECT_TRUE(S_ISDIR(status.st_mode));
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// A file where a directory is needed must neither throw nor be replaced. The setting still names
// the directory that could not be made.
TEST_F(DumpSettings, PlainFileInTheWayIsSilentlyLeft) {
  tree.Write("common/dumps-user", "not a directory");
  vesk::control::MakeCoreDumpSettings(settings, "velt-control", Locations(1000));
  EXPECT_EQ(Text(settings.Directory), tree.Path("common/dumps-user/1000"));
  EXPECT_TRUE(std::filesystem::is_regular_file(tree.Path("common/dumps-user")));
}

// The path is normalised as text first, so link//a/./b/../c becomes link/a/c and b is never
// created. The link itself is then followed, which puts the result under real.
TEST(CreateDirectories, NormalisesThePathAndFollowsALinkedParent) {
  TempTree tree;
  std::filesystem::create_directories(tree.Path("real"));
  std::filesystem::create_directory_symlink(tree.Path("real"), tree.Path("link"));
  EXPECT_TRUE(vesk::control::CreateDirectories(tree.Path("link//a/./b/../c")));
  EXPECT_TRUE(std::filesystem::is_directory(tree.Path("real/a/c")));
  EXPECT_FALSE(std::filesystem::exists(tree.Path("real/a/b")));
  EXPECT_TRUE(vesk::control::CreateDirectories(tree.Path("real/a/c"))) << "an existing directory is fine";
}

// Both failures give the same result and differ in the handle. A library that cannot be opened
// leaves it null; libc opens but lacks the expected symbol, so the handle is set and must be
// closed here.
TEST(LoadApplicationLoader, LibraryOrSymbolMissingGiveTheLoadFailure) {
  void* handle = nullptr;
  app_core::IApplicationLoader* loader = nullptr;
  EXPECT_EQ(vesk::control::LoadApplicationLoaderFrom("/nonexistent/libapp_core.so", &handle, &loader),
            quon::MakeResult(0x80010100));
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(vesk::control::LoadApplicationLoaderFrom("libc.so.6", &handle, &loader),
            quon::MakeResult(0x80010100));
  EXPECT_NE(handle, nullptr) << "the library was opened and is the caller's to close";
  EXPECT_EQ(loader, nullptr);
  if (handle) dlclose(handle);
}

}  // namespace
