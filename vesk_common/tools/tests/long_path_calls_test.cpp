// The long-path calls over a real directory tree deeper than the system's path limit.
#include "vesk_common/tools/long_path_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quon/result/codes.h"
#include "vesk_common/tools/file_operations.h"

namespace {

using vesk::tools::string8_t;

string8_t S(const std::string& text) { return string8_t(text.data(), text.size()); }

std::string TempBase() {
  const char* base = std::getenv("TMPDIR");
  return base != nullptr && *base != '\0' ? base : "/tmp";
}

// A temporary directory holding 100-byte components down to a depth beyond 5000 bytes, with a file
// "leaf" at the bottom.
class DeepTree : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = TempBase() + "/longpathXXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    int dir = open(root_.c_str(), O_DIRECTORY);
    ASSERT_GE(dir, 0);
    path_ = root_;
    const std::string component(99, 'd');
    while (path_.size() < 5000) {
      ASSERT_EQ(mkdirat(dir, component.c_str(), 0700), 0);
      const int next = openat(dir, component.c_str(), O_DIRECTORY);
      close(dir);
      ASSERT_GE(next, 0);
      dir = next;
      path_ += "/" + component;
      ++depth_;
    }
    const int file = openat(dir, "leaf", O_WRONLY | O_CREAT, 0600);
    ASSERT_GE(file, 0);
    ASSERT_EQ(write(file, "abc", 3), 3);
    close(file);
    close(dir);
    leaf_ = path_ + "/leaf";
  }

  void TearDown() override {
    if (root_.empty()) return;
    // Remove bottom-up by walking down with descriptors, so no call sees a long path.
    std::vector<int> dirs{open(root_.c_str(), O_DIRECTORY)};
    const std::string component(99, 'd');
    for (int i = 0; i < depth_ && dirs.back() >= 0; ++i)
      dirs.push_back(openat(dirs.back(), component.c_str(), O_DIRECTORY));
    if (dirs.back() >= 0) unlinkat(dirs.back(), "leaf", 0);
    for (std::size_t i = dirs.size() - 1; i > 0; --i) {
      close(dirs[i]);
      unlinkat(dirs[i - 1], component.c_str(), AT_REMOVEDIR);
    }
    close(dirs[0]);
    rmdir(root_.c_str());
  }

  std::string root_;
  std::string path_;
  std::string leaf_;
  int depth_ = 0;
};

TEST_F(DeepTree, EveryCallReachesAFileBeyondThePathLimit) {
  ASSERT_GT(leaf_.size(), 4096u);
  const string8_t leaf = S(leaf_);
  struct stat status {};
  ASSERT_EQ(lstat(leaf_.c_str(), &status), -1);  // the plain call cannot
  EXPECT_EQ(vesk::tools::LStatPath(leaf, status), 0);
  EXPECT_EQ(status.st_size, 3);
  EXPECT_EQ(vesk::tools::StatPath(leaf, status), 0);

  const int fd = vesk::tools::OpenPath(leaf, O_RDONLY);
  ASSERT_GE(fd, 0);
  char text[4] = {};
  EXPECT_EQ(read(fd, text, 3), 3);
  EXPECT_STREQ(text, "abc");
  close(fd);

  const int dir = vesk::tools::OpenDirectory(S(path_));
  ASSERT_GE(dir, 0);
  EXPECT_EQ(faccessat(dir, "leaf", F_OK, 0), 0);
  close(dir);

  char value[16];
  errno = 0;
  EXPECT_EQ(vesk::tools::LGetXattrPath(leaf, "user.none", value, sizeof value), -1);
  EXPECT_NE(errno, ENOENT);
  EXPECT_NE(errno, ENAMETOOLONG);

  EXPECT_EQ(vesk::tools::CanWriteParentDirectory(leaf), 0);
  EXPECT_EQ(vesk::tools::IsPseudoFileSystem(leaf), 1);
  EXPECT_EQ(vesk::tools::RemovePath(leaf), 0);
  EXPECT_EQ(vesk::tools::LStatPath(leaf, status), -1);
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(DeepTree, WriteFileContentsReplacesAFileBeyondThePathLimit) {
  const std::string text = "replaced";
  const vesk::tools::ByteVector bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  ASSERT_EQ(vesk::tools::WriteFileContents(S(leaf_), bytes), quon::sOk);
  vesk::tools::ByteVector contents;
  ASSERT_EQ(vesk::tools::ReadFileContents(S(leaf_), contents, vesk::tools::kWholeFile), quon::sOk);
  EXPECT_EQ(std::string(contents.begin(), contents.end()), text);
  struct stat status {};
  EXPECT_NE(vesk::tools::LStatPath(S(leaf_ + ".tmp"), status), 0) << "the temporary stays";
}

TEST_F(DeepTree, WalksRelativeToAGivenDirectory) {
  const int dir = open(root_.c_str(), O_DIRECTORY);
  ASSERT_GE(dir, 0);
  const std::string relative = leaf_.substr(root_.size() + 1);
  struct stat status {};
  EXPECT_EQ(vesk::tools::LStatPath(dir, S(relative), status), 0);
  EXPECT_EQ(vesk::tools::LStatPath(dir, S("missing"), status), -1);
  EXPECT_EQ(errno, ENOENT);
  EXPECT_EQ(fcntl(dir, F_GETFD), 0);  // the caller's descriptor stays open
  close(dir);
}

TEST_F(DeepTree, ResolverGivesLastDirectoryAndShortName) {
  vesk::tools::LongPathResolver resolver;
  ASSERT_EQ(resolver.Resolve(leaf_.c_str(), leaf_.size()), quon::sOk);
  EXPECT_NE(resolver.Directory(), AT_FDCWD);
  EXPECT_LT(std::string(resolver.Name()).size(), 4096u);
  EXPECT_EQ(faccessat(resolver.Directory(), resolver.Name(), F_OK, 0), 0);
  const int opened = resolver.Directory();
  resolver.Release();
  EXPECT_EQ(fcntl(opened, F_GETFD), -1);
}

TEST(LongPathResolver, ShortTextUsesCurrentDirectoryAndWindowWithoutSlashFails) {
  vesk::tools::LongPathResolver resolver;
  const char* text = "a/b";
  ASSERT_EQ(resolver.Resolve(text, 3), quon::sOk);
  EXPECT_EQ(resolver.Directory(), AT_FDCWD);
  EXPECT_EQ(resolver.Name(), text);

  const std::string noSlash(5000, 'n');
  vesk::tools::LongPathResolver other;
  EXPECT_EQ(other.Resolve(noSlash.c_str(), noSlash.size()), quon::errFileNotFound);
}

// The walk goes on while 4096 bytes or more remain, so a path of exactly 4096 bytes is reached too.
TEST(LongPathCalls, PlainCallBelowLimitWalkedCallFromTheLimitOn) {
  std::string dots = ".";
  while (dots.size() < 4095) dots += "/.";
  ASSERT_EQ(dots.size(), 4095u);
  struct stat status {};
  EXPECT_EQ(vesk::tools::LStatPath(S(dots), status), 0);
  ASSERT_EQ((dots + ".").size(), 4096u);
  EXPECT_EQ(vesk::tools::LStatPath(S(dots + "."), status), 0);  // ends in "/.."
  EXPECT_EQ(vesk::tools::LStatPath(S(dots + "/./.."), status), 0);

  const std::string oneName(4096, 'n');  // no '/' to cut at
  EXPECT_EQ(vesk::tools::LStatPath(S(oneName), status), -1);
  EXPECT_EQ(errno, ENAMETOOLONG);
}

TEST(LongPathCalls, RemovePathReportsPlainFailureAsResultCode) {
  EXPECT_EQ(vesk::tools::RemovePath(S("/nonexistent-dir/file")), quon::errFileNotFound);
}

TEST(LongPathCalls, PseudoFileSystemAnswers) {
  EXPECT_EQ(vesk::tools::IsPseudoFileSystem(S("/proc/self")), 0);
  EXPECT_EQ(vesk::tools::IsPseudoFileSystem(S("/nonexistent-dir")), quon::errFileNotFound);
  EXPECT_EQ(vesk::tools::IsPseudoFileSystem(vesk::tools::string16_t(u"/proc/self")), 0);
  EXPECT_EQ(vesk::tools::IsPseudoFileSystem(S(TempBase())), 1);
}

TEST(LongPathCalls, CanWriteParentDirectoryOfEdgeForms) {
  errno = 0;
  EXPECT_EQ(vesk::tools::CanWriteParentDirectory(S("noslash")), -1);
  EXPECT_EQ(errno, ENOENT);
  std::string dir = TempBase() + "/parentXXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  // A trailing '/' is the last separator: the parent is the directory itself.
  EXPECT_EQ(vesk::tools::CanWriteParentDirectory(S(dir + "/")), 0);
  EXPECT_EQ(vesk::tools::CanWriteParentDirectory(S(dir + "/missing/")), -1);
  EXPECT_EQ(errno, ENOENT);
  rmdir(dir.c_str());
}

TEST(LongPathCalls, ReadSymlinkGivesTarget) {
  string8_t target;
  EXPECT_EQ(vesk::tools::ReadSymlink(S("/proc/self/cwd"), target), quon::sOk);
  EXPECT_FALSE(target.empty());
  EXPECT_EQ(vesk::tools::ReadSymlink(S("/nonexistent-link"), target), quon::errFileNotFound);
}

}  // namespace
