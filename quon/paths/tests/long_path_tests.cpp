// Tests of LStatLongPath on real directory trees deeper than the system's path limit.
#include "quon/paths/paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "quon/paths/tests/temp_tree.h"
#include "quon/result/codes.h"

namespace {

int OpenDescriptorCount() {
  DIR* directory = ::opendir("/proc/self/fd");
  int count = 0;
  while (::readdir(directory)) ++count;
  ::closedir(directory);
  return count;
}

class LongPathTest : public paths_test::TempDirTest {
 protected:
  // Creates `levels` nested directories of `length`-character names below the current directory and
  // returns their relative path (without a trailing "/").
  static std::string MakeNested(int levels, std::size_t length, char fill = 'd') {
    const std::string name(length, fill);
    std::string path;
    int parent = AT_FDCWD;
    for (int level = 0; level < levels; ++level) {
      EXPECT_EQ(::mkdirat(parent, name.c_str(), 0700), 0);
      const int child = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      EXPECT_GE(child, 0);
      if (parent != AT_FDCWD) ::close(parent);
      parent = child;
      path += (level ? "/" : "") + name;
    }
    if (parent != AT_FDCWD) ::close(parent);
    return path;
  }

  // Writes a file of `size` bytes at `directory`/`name`, reached through descriptors.
  static void MakeFile(const std::string& directory, const std::string& name, std::size_t size) {
    const int parent = OpenDeep(directory);
    const int file = ::openat(parent, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    const std::string content(size, 'x');
    ASSERT_EQ(::write(file, content.data(), content.size()), static_cast<ssize_t>(size));
    ::close(file);
    ::close(parent);
  }

  static int OpenDeep(const std::string& directory) {
    int descriptor = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::size_t start = 0;
    while (start < directory.size()) {
      const std::size_t end = std::min(directory.find('/', start), directory.size());
      const int next = ::openat(descriptor, directory.substr(start, end - start).c_str(),
                                O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      ::close(descriptor);
      descriptor = next;
      start = end + 1;
    }
    return descriptor;
  }
};

TEST(LStatLongPath, NullPathIsInvalidArgument) {
  struct stat status;
  EXPECT_EQ(quon::LStatLongPath(nullptr, status), quon::errInvalidArgument);
}

TEST_F(LongPathTest, ShortPathsAreStatusedDirectlyWithoutFollowingLinks) {
  MakeFile("", "file", 3);
  ASSERT_EQ(::symlink("file", "link"), 0);
  struct stat status;
  ASSERT_EQ(quon::LStatLongPath("link", status), quon::sOk);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  ASSERT_EQ(quon::LStatLongPath("file", status), quon::sOk);
  EXPECT_EQ(status.st_size, 3);
  EXPECT_EQ(quon::LStatLongPath("missing", status), quon::errFileNotFound);
  EXPECT_EQ(quon::LStatLongPath("file/x", status), quon::errPathNotFound);
}

TEST_F(LongPathTest, StatusesPathsAroundTheLimit) {
  const std::string directories = MakeNested(40, 100);  // 4039 bytes
  for (const std::size_t total : {4095u, 4096u}) {
    const std::string name(total - directories.size() - 1, 'f');
    MakeFile(directories, name, total - 4000);
    const std::string path = directories + "/" + name;
    ASSERT_EQ(path.size(), total);
    struct stat status;
    ASSERT_EQ(quon::LStatLongPath(path.c_str(), status), quon::sOk) << total;
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_size, static_cast<off_t>(total - 4000));
  }
}

TEST_F(LongPathTest, WalksDeepPathAndClosesDescriptors) {
  const std::string directories = MakeNested(60, 100);
  const std::string path = directories + "/final";
  ASSERT_EQ(path.size(), 6065u);
  const int parent = OpenDeep(directories);
  ASSERT_EQ(::symlinkat("nowhere", parent, "final"), 0);
  ::close(parent);

  const int before = OpenDescriptorCount();
  struct stat status;
  ASSERT_EQ(quon::LStatLongPath(path.c_str(), status), quon::sOk);
  EXPECT_TRUE(S_ISLNK(status.st_mode));
  EXPECT_EQ(quon::LStatLongPath((directories + "/absent").c_str(), status), quon::errFileNotFound);
  EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST_F(LongPathTest, AbsoluteLongPathIsWalkedFromRoot) {
  const std::string directories = MakeNested(45, 100);
  MakeFile(directories, "file", 7);
  const std::string path = Root() + "/" + directories + "/file";
  ASSERT_GT(path.size(), 4095u);
  struct stat status;
  ASSERT_EQ(quon::LStatLongPath(path.c_str(), status), quon::sOk);
  EXPECT_EQ(status.st_size, 7);
}

TEST_F(LongPathTest, WindowWithoutInnerSeparatorIsFileNotFound) {
  const std::string directories = MakeNested(40, 100);
  const int before = OpenDescriptorCount();
  struct stat status;
  for (const std::string& path : {std::string(4100, 'x'), "/" + std::string(4100, 'x'),
                                  directories + "/" + std::string(4100, 'x') + "/y"}) {
    EXPECT_EQ(quon::LStatLongPath(path.c_str(), status), quon::errFileNotFound) << path.size();
  }
  EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST_F(LongPathTest, SeparatorClosingTheWindowLeavesEmptyRest) {
  const std::string directories = MakeNested(40, 100) + "/" + std::string(55, 'e');
  ASSERT_EQ(::mkdir(directories.c_str(), 0700), 0);
  const std::string path = directories + "/";
  ASSERT_EQ(path.size(), 4096u);
  struct stat status;
  EXPECT_EQ(quon::LStatLongPath(path.c_str(), status), quon::errFileNotFound);
}

TEST_F(LongPathTest, FifoAmongPiecesIsNotOpened) {
  const std::string directories = MakeNested(40, 100);
  const std::string fifo = directories + "/" + std::string(55, 'p');
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string path = fifo + "/" + std::string(10, 'z');
  ASSERT_EQ(path.size(), 4106u);

  const int before = OpenDescriptorCount();
  ::alarm(10);  // a blocking open of the FIFO would otherwise hang the test
  struct stat status;
  EXPECT_EQ(quon::LStatLongPath(path.c_str(), status), quon::errPathNotFound);
  ::alarm(0);
  EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST_F(LongPathTest, RestAfterDoubledSeparatorStaysRelative) {
  const std::string directory = MakeNested(40, 100) + "/" + std::string(55, 'e');
  ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);
  MakeFile(directory, "target", 5);
  // The window ends on the first "/" of the pair; the rest must not turn into the absolute "/target".
  const std::string path = directory + "//target";
  ASSERT_EQ(path[4095], '/');
  ASSERT_EQ(path[4096], '/');
  struct stat status;
  ASSERT_EQ(quon::LStatLongPath(path.c_str(), status), quon::sOk);
  EXPECT_EQ(status.st_size, 5);
}

}  // namespace
