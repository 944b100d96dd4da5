// Files opened with a caller's rights: what the caller may not read or create stays out of reach even
// though the service itself runs as root.
#include "platform/service/caller_access.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace service {
namespace {

class CallerAccess : public ::testing::Test {
 protected:
  void SetUp() override {
    if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
    char pattern[] = "/tmp/caller-access-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = pattern;
    chmod(directory_.c_str(), 0755);
  }
  void TearDown() override {
    if (!directory_.empty()) std::filesystem::remove_all(directory_);
  }
  std::string Place(const char* name) const { return directory_ + "/" + name; }
  void Write(const char* name, mode_t mode) const {
    std::ofstream(Place(name)) << "secret";
    chmod(Place(name).c_str(), mode);
  }

  const std::optional<CallerIdentity> nobody_ = CallerIdentity{65534, 65534, {65534}};
  std::string directory_;
};

int Closed(int fd) {
  if (fd >= 0) close(fd);
  return fd >= 0 ? 0 : fd;
}

TEST_F(CallerAccess, ReadsOnlyWhatTheCallerCouldRead) {
  Write("private", 0600);
  Write("public", 0644);
  EXPECT_EQ(Closed(OpenAsCaller(nobody_, Place("private"), O_RDONLY)), -EACCES);
  EXPECT_EQ(Closed(OpenAsCaller(nobody_, Place("public"), O_RDONLY)), 0);
  EXPECT_EQ(Closed(OpenAsCaller(std::nullopt, Place("private"), O_RDONLY)), 0);
}

TEST_F(CallerAccess, CreatesOnlyWhereTheCallerCouldAndNeverThroughALink) {
  constexpr int kCreate = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
  EXPECT_EQ(Closed(OpenAsCaller(nobody_, Place("new"), kCreate, 0600)), -EACCES);
  EXPECT_NE(access(Place("new").c_str(), F_OK), 0);

  Write("victim", 0666);
  ASSERT_EQ(symlink(Place("victim").c_str(), Place("link").c_str()), 0);
  ASSERT_EQ(symlink(Place("absent").c_str(), Place("dangling").c_str()), 0);
  EXPECT_EQ(Closed(OpenAsCaller(std::nullopt, Place("link"), kCreate, 0600)), -EEXIST);
  EXPECT_EQ(Closed(OpenAsCaller(std::nullopt, Place("dangling"), kCreate, 0600)), -EEXIST);
  EXPECT_NE(access(Place("absent").c_str(), F_OK), 0);

  // A file the caller creates is the caller's.
  chmod(directory_.c_str(), 0777);
  ASSERT_EQ(Closed(OpenAsCaller(nobody_, Place("made"), kCreate, 0600)), 0);
  struct stat status {};
  ASSERT_EQ(stat(Place("made").c_str(), &status), 0);
  EXPECT_EQ(status.st_uid, 65534u);
}

}  // namespace
}  // namespace service
