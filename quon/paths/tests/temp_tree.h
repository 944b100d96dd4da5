// A temporary directory that the test runs inside, removed afterwards whatever the depth of its tree.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

namespace paths_test {

// Removes `name` below `parent` through descriptors, so no path ever exceeds the system limit.
inline void RemoveTree(int parent, const char* name) {
  struct stat status;
  if (::fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) != 0) return;
  if (!S_ISDIR(status.st_mode)) {
    ::unlinkat(parent, name, 0);
    return;
  }
  const int descriptor = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return;
  DIR* directory = ::fdopendir(descriptor);
  std::vector<std::string> entries;
  while (const dirent* entry = ::readdir(directory)) {
    const std::string entryName = entry->d_name;
    if (entryName != "." && entryName != "..") entries.push_back(entryName);
  }
  for (const std::string& entry : entries) RemoveTree(::dirfd(directory), entry.c_str());
  ::closedir(directory);
  ::unlinkat(parent, name, AT_REMOVEDIR);
}

// Creates a fresh directory, makes it the current one, and restores the former one at the end.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char saved[PATH_MAX];
    ASSERT_NE(::getcwd(saved, sizeof saved), nullptr);
    saved_ = saved;
    std::string pattern = "/tmp/quon_paths_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
    ASSERT_EQ(::chdir(root_.c_str()), 0);
  }

  void TearDown() override {
    ASSERT_EQ(::chdir(saved_.c_str()), 0);
    RemoveTree(AT_FDCWD, root_.c_str());
  }

  const std::string& Root() const { return root_; }

 private:
  std::string saved_;
  std::string root_;
};

}  // namespace paths_test
