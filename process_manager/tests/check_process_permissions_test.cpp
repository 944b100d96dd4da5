// The mapped-file permission check over real files and directories with chosen owners and modes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "process_manager/check_process_permissions.h"
#include "quon/result/codes.h"
#include "quon/services/procfs.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"

namespace vesk::process_manager {
namespace {

namespace fs = std::filesystem;

// Runs the permission check against real files while a fake parser supplies the list of mapped
// regions. Tree creates files, directories and links and removes them afterwards; AddFile turns
// their paths into regions, and the fixture offers parser and tracer to the check through a fake
// locator. Tests that need a particular library, root rights or a root-only working directory are
// skipped where the machine lacks them. The last test exercises NormalisePath on plain strings.
constexpr const char* kSystemLibrary = "/usr/lib/x86_64-linux-gnu/libc.so.6";

// Instances are fixture members or local variables, so Release just counts and deletes nothing.
class FakeParser : public procfs::IParser {
 public:
  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  quon::result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }
  quon::result_t GetMaps(std::uint32_t pid, procfs::procfsMaps& maps) override {
    askedPid = pid;
    if (QUON_FAILED(result)) return result;
    // The map is copied but its region objects are shared, so what the check writes into Path and
    // Flags is still there at the next call.
    maps = regions;
    return quon::sOk;
  }

  // A file region that the check examines.
  void AddFile(const std::string& path, std::uint32_t flags = procfs::region_flags::kRead,
               std::uint32_t number = 1) {
    auto region = std::make_shared<procfs::MappedRegion>();
    region->Path = path;
    region->Flags = flags;
    region->Number = number;
    // Keys follow the number of regions: 0, 0x1000, 0x2000 and so on. The key 0x100000 that one
    // test inserts by hand would be reached only after 256 regions.
    regions.emplace(regions.size() * 0x1000, std::move(region));
  }

  long references = 0;
  quon::result_t result = quon::sOk;
  std::uint32_t askedPid = 0;
  procfs::procfsMaps regions;
};

// A private tree of files with chosen modes, below `base`.
class Tree {
 public:
  explicit Tree(const fs::path& base) {
    std::string pattern = (base / "perm_check.XXXXXX").string();
    // mkdtemp fills in the X characters in place, so on success `pattern` holds the real name. An
    // empty root_ marks failure; the destructor then removes nothing.
    root_ = mkdtemp(pattern.data()) ? pattern : "";
    chmod(root_.c_str(), 0755);
  }
  ~Tree() {
    // The overload with an error code reports failures instead of throwing, which suits a
    // destructor.
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
  }

  std::string Directory(const std::string& name, mode_t mode) const {
    const std::string path = root_ + "/" + name;
    mkdir(path.c_str(), mode);
    // mkdir applies the umask, so under 022 a requested 0775 would become 0755; chmod sets the
    // exact mode.
    chmod(path.c_str(), mode);
    return path;
  }
  std::string File(const std::string& name, mode_t mode) const {
    const std::string path = root_ + "/" + name;
    // The temporary stream is closed at the end of this statement, so the content is written
    // before the mode changes.
    std::ofstream(path) << "x";
    chmod(path.c_str(), mode);
    return path;
  }
  std::string Link(const std::string& name, const std::string& target) const {
    const std::string path = root_ + "/" + name;
    symlink(target.c_str(), path.c_str());
    return path;
  }
  const std::string& Root() const { return root_; }

 private:
  std::string root_;
};

bool RootOnlyDirectory(const fs::path& directory) {
  // A directory passes the walk when a regular file in it would.
  const std::string probe = directory.string() + "/probe." + std::to_string(getpid());
  std::ofstream(probe) << "x";
  chmod(probe.c_str(), 0644);
  // The walk shortens its argument, so it gets a copy and `probe` still names the file to remove.
  // If the probe could not be created, the walk fails and the directory counts as unsuitable.
  std::string walked = probe;
  const bool passes = detail::PathIsRootOnly(walked);
  fs::remove(probe);
  return passes;
}

class PermissionCheck : public ::testing::Test {
 protected:
  PermissionCheck() {
    locator.Register(&tracer);
    locator.Register(&parser);
  }
  // This runs before the fixture's members are destroyed, so a parser reference the check failed
  // to release shows as a count above 0.
  void TearDown() override { EXPECT_EQ(parser.references, 0); }

  // The tests look for this pid again in askedPid and in the traced message.
  quon::result_t Check(std::string& path) { return CheckProcessPermissionsByPid(&locator, 4242, path); }

  test_support::RecordingTracer tracer;
  FakeParser parser;
  test_support::FakeServiceLocator locator;
};

TEST_F(PermissionCheck, RootOwnedSystemFilesPassAndThePathStaysAsPassed) {
  if (!fs::exists(kSystemLibrary)) GTEST_SKIP() << "no " << kSystemLibrary;
  parser.AddFile(kSystemLibrary);
  // This spelling normalises to the library's plain path, so it must pass like the first region.
  parser.AddFile("/usr/lib/../lib/x86_64-linux-gnu/./libc.so.6");
  std::string path = "given";
  EXPECT_EQ(Check(path), quon::sOk);
  EXPECT_EQ(path, "given");
  EXPECT_EQ(parser.askedPid, 4242u);
}

TEST_F(PermissionCheck, RefusesWithTheFirstOffendingPath) {
  const Tree tree(fs::temp_directory_path());
  ASSERT_FALSE(tree.Root().empty());
  // 0775 adds the group's write bit and 0757 that of others, so both bits of the mask are tried on
  // a directory. The files with 0664 and 0646 do the same for the mapped file itself.
  const std::string shared = tree.Directory("shared", 0775);
  const std::string open = tree.Directory("open", 0757);
  const std::string plain = tree.Directory("plain", 0755);
  struct Case {
    std::string mapped;
    std::string refused;
  } cases[] = {
      {tree.File("shared/lib.so", 0644), shared},
      {tree.File("open/lib.so", 0755), open},
      {tree.File("plain/group.so", 0664), plain + "/group.so"},
      {tree.File("plain/other.so", 0646), plain + "/other.so"},
      // Everything below the sticky, world-writable temporary directory passed.
      {tree.File("plain/good.so", 0644), fs::temp_directory_path().string()},
      {plain, plain},  // a directory is not a mapped file
      {"/dev/null", "/dev/null"},
      {plain + "/missing.so", plain + "/missing.so"},
      {plain + "/../plain//./good.so", fs::temp_directory_path().string()},
      {"relative/lib.so", "relative/lib.so"},
  };
  for (const Case& c : cases) {
    // Fresh objects keep a region of an earlier case from being refused in place of this one. No
    // tracer is registered, so these cases also cover a check without tracing.
    FakeParser caseParser;
    test_support::FakeServiceLocator caseLocator;
    caseLocator.Register(&caseParser);
    caseParser.AddFile(c.mapped);
    std::string path;
    EXPECT_EQ(CheckProcessPermissionsByPid(&caseLocator, 1, path), quon::errProhibited) << c.mapped;
    EXPECT_EQ(path, c.refused) << c.mapped;
  }
}

// The '..' removes lib before lib64 is added. Nothing exists at the result, so the walk fails on
// its first level and reports the path uncut.
TEST_F(PermissionCheck, ReportsTheNormalisedPath) {
  parser.AddFile("/nonexistent/lib/../lib64/./x.so");
  std::string path;
  EXPECT_EQ(Check(path), quon::errProhibited);
  EXPECT_EQ(path, "/nonexistent/lib64/x.so");
}

// /dev/null would be refused if it were examined, as it is not a regular file, so success shows
// that these regions were skipped. The null entry must be passed over without being dereferenced.
TEST_F(PermissionCheck, OnlyFileRegionsWithAccessBitsAreExamined) {
  parser.AddFile("/dev/null", procfs::region_flags::kPrivate);  // no access bits
  parser.AddFile("/dev/null", procfs::region_flags::kRead, 0);  // anonymous
  parser.regions.emplace(0x100000, nullptr);
  std::string path;
  EXPECT_EQ(Check(path), quon::sOk);
  EXPECT_EQ(path, "");
}

TEST_F(PermissionCheck, LinksAreJudgedByTheOwnersOfLinkAndTarget) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to give files away";
  // The tree goes below the working directory because a world-writable temporary directory would
  // end the walk in refusal even for good files.
  const fs::path base = fs::current_path();
  if (!RootOnlyDirectory(base)) GTEST_SKIP() << base << " is not a root-only directory";
  const Tree tree(base);
  tree.Directory("lib", 0755);
  const std::string rootLibrary = tree.File("lib/root.so", 0644);
  const std::string userLibrary = tree.File("lib/user.so", 0644);
  // Any owner other than root serves here; the mode stays 0644, so ownership alone causes the
  // refusal.
  ASSERT_EQ(chown(userLibrary.c_str(), 65534, 65534), 0);
  const std::string goodLink = tree.Link("lib/good.so", rootLibrary);
  const std::string badLink = tree.Link("lib/bad.so", userLibrary);

  parser.AddFile(goodLink);
  parser.AddFile(rootLibrary);
  std::string path;
  EXPECT_EQ(Check(path), quon::sOk);

  // The passing call cleared the flags of the first two regions, which this parser shares with the
  // check, so the new link is the one region left to examine.
  parser.AddFile(badLink);
  EXPECT_EQ(Check(path), quon::errProhibited);
  // The refusal names the link and not its target, because the walk stops at its first level.
  EXPECT_EQ(path, badLink);

  // A separate parser is needed: the refused link keeps its flags and would be examined again in
  // the fixture's parser.
  FakeParser userParser;
  test_support::FakeServiceLocator userLocator;
  userLocator.Register(&userParser);
  userParser.AddFile(userLibrary);
  EXPECT_EQ(CheckProcessPermissionsByPid(&userLocator, 1, path), quon::errProhibited);
  EXPECT_EQ(path, userLibrary);
}

TEST_F(PermissionCheck, MissingParserIsItsLookupFailureAndLeavesThePath) {
  // The check must pass on the lookup's own code, not errProhibited, so a caller can tell a
  // missing parser from a refused file.
  locator.FailLookup(procfs::IParser::IID, quon::errNotFound);
  std::string path;
  EXPECT_EQ(Check(path), quon::errNotFound);
  EXPECT_EQ(path, "");
  EXPECT_NE(tracer.Joined().find("Cannot get procfs::IParser interface"), std::string::npos);
}

TEST_F(PermissionCheck, UnreadableMapsAreTracedWithThePid) {
  // GetMaps returns this failure before filling the map, so no region is examined and `path` keeps
  // its value.
  parser.result = quon::errAccessDenied;
  std::string path = "kept";
  EXPECT_EQ(Check(path), quon::errAccessDenied);
  EXPECT_EQ(path, "kept");
  EXPECT_NE(tracer.Joined().find("Cannot get peer process /procfs/4242/maps content"), std::string::npos)
      << tracer.Joined();
}

// The relative cases show how '..' is treated: in a/../.. the first removes a and the second has
// nothing left to remove, so it stays. When nothing remains, as for a/.., the result is '.' and
// not an empty string.
TEST(NormalisePath, AppliesDotsAndDropsEmptyComponents) {
  struct Case {
    const char* path;
    const char* normalised;
  } cases[] = {
      {"/usr/lib/../lib64/./libc.so.6", "/usr/lib64/libc.so.6"},
      {"//usr///lib/", "/usr/lib"},
      {"/..", "/"},
      {"/../a", "/a"},
      {"/", "/"},
      {"a/../..", ".."},
      {"../../a", "../../a"},
      {"./a/./b", "./a/b"},
      {"a/..", "."},
      {".", "."},
  };
  for (const Case& c : cases) EXPECT_EQ(detail::NormalisePath(c.path), c.normalised) << c.path;
}

}  // namespace
}  // namespace vesk::process_manager
