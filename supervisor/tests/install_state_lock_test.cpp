// The install-state lock: taken on a private file and released with its object, skipped without a data
// directory, a clear failure when the file cannot be opened. Waiting for another holder is a
// whole-program test (install_concurrent).
#include "supervisor/install_state_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <system_error>

#include <boost/filesystem.hpp>

#include "supervisor/tests/standard_streams.h"

namespace vesk::supervisor {
namespace {

namespace fs = boost::filesystem;

class InstallStateLockTest : public ::testing::Test {
 protected:
  void SetUp() override { streams_.Redirect(STDOUT_FILENO, "log"); }
  void TearDown() override { streams_.Restore(); }

  testing::StandardStreams streams_;
};

TEST_F(InstallStateLockTest, TakesTheLockOnAPrivateFile) {
  const Path file = streams_.Path("install-state.lock");
  { const InstallStateLock lock(file); }
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  // Released with the object: another open of the file gets it at once.
  const int descriptor = open(file.c_str(), O_RDWR);
  EXPECT_EQ(flock(descriptor, LOCK_EX | LOCK_NB), 0);
  close(descriptor);
}

TEST_F(InstallStateLockTest, TakesNoneWithoutTheDataDirectory) {
  const Path file = streams_.Path("absent/install-state.lock");
  EXPECT_NO_THROW(InstallStateLock{file});
  EXPECT_FALSE(fs::exists(file.parent_path()));
}

TEST_F(InstallStateLockTest, FailsClearlyWhenTheFileCannotBeOpened) {
  std::ofstream(streams_.Path("plain").string()) << "x";
  const Path file = streams_.Path("plain/install-state.lock");
  try {
    InstallStateLock lock(file);
    FAIL() << "no failure";
  } catch (const std::system_error& failure) {
    EXPECT_EQ(std::string(failure.what()), "Can't lock \"" + file.string() + "\": Not a directory");
  }
}

}  // namespace
}  // namespace vesk::supervisor
