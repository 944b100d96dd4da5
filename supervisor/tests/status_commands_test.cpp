// The running test of the product against pid files and processes in a temporary directory, and the
// wait for a terminated watchdog server.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

#include <boost/filesystem.hpp>

#include "supervisor/status_commands.h"

extern char** environ;

namespace vesk::supervisor {
namespace {

namespace fs = boost::filesystem;

class PatchRunningTest : public testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / fs::unique_path("status-test-%%%%-%%%%");
    fs::create_directories(dir);
    pidFile = dir / "wdserver.pid";
    wdserver = dir / "wdserver";
    fs::copy_file("/bin/sleep", wdserver);
    fs::permissions(wdserver, fs::owner_all);
  }

  void TearDown() override {
    for (pid_t child : children) {
      kill(child, SIGKILL);
      waitpid(child, nullptr, 0);
    }
    fs::remove_all(dir);
  }

  void WritePidFile(const std::string& content) {
    std::ofstream(pidFile.string(), std::ios::binary) << content;
  }

  pid_t Spawn(const fs::path& program) {
    const std::string path = program.string();
    char* const argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("100"), nullptr};
    pid_t child = 0;
    EXPECT_EQ(posix_spawn(&child, path.c_str(), nullptr, nullptr, argv, environ), 0);
    children.push_back(child);
    return child;
  }

  // The answer of the test, with the log (descriptor 1) it wrote.
  bool Check(pid_t* pid, std::string& log) const {
    testing::internal::CaptureStdout();
    bool running = false;
    try {
      running = detail::IsPatchRunning(pidFile, wdserver, pid);
    } catch (...) {
      log = testing::internal::GetCapturedStdout();
      throw;
    }
    log = testing::internal::GetCapturedStdout();
    return running;
  }

  bool PidFileIsUnlocked() const {
    const int descriptor = open(pidFile.c_str(), O_RDONLY);
    const bool unlocked = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    close(descriptor);
    return unlocked;
  }

  std::string Quoted(const fs::path& path) const { return "\"" + path.string() + "\""; }

  fs::path dir;
  fs::path pidFile;
  fs::path wdserver;
  std::vector<pid_t> children;
};

TEST_F(PatchRunningTest, MissingPidFileIsNotRunningWithTheSystemReason) {
  std::string log;
  EXPECT_FALSE(Check(nullptr, log));
  EXPECT_NE(log.find("Product not running (Can't open " + Quoted(pidFile) +
                     " file. Reason: No such file or directory)\n"),
            std::string::npos)
      << log;
}

TEST_F(PatchRunningTest, ContentThatNamesNoProcessIsNotRunning) {
  struct Case {
    std::string content;
    std::string reason;
    pid_t storedPid;  // 0: nothing stored
  };
  const std::string path = Quoted(pidFile);
  const Case cases[] = {
      {"", "Pid-file " + path + " is empty", 0},
      {"abc", "Pid-file " + path + " has wrong content '616263'", 0},
      {"-", "Pid-file " + path + " has wrong content '2D'", 0},
      {"+\n", "Pid-file " + path + " has wrong content '2B0A'", 0},
      {"999999999", "Access to process with pid 999999999 failed. Reason: No such file or directory",
       999999999},
      {"0", "Access to process with pid 0 failed. Reason: No such file or directory", 0},
      {"-12\n", "Access to process with pid -12 failed. Reason: No such file or directory", -12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    WritePidFile(c.content);
    pid_t pid = 0;
    std::string log;
    EXPECT_FALSE(Check(&pid, log));
    EXPECT_NE(log.find("Product not running (" + c.reason + ")\n"), std::string::npos) << log;
    EXPECT_EQ(pid, c.storedPid);
    EXPECT_TRUE(PidFileIsUnlocked());
  }
}

// Ten bytes are refused before their value is looked at, so no pid beyond the 32-bit range gets parsed.
TEST_F(PatchRunningTest, OverlongPidFileThrowsAndReleasesTheLock) {
  for (const char* content : {"1234567890", "2147483648"}) {
    SCOPED_TRACE(content);
    WritePidFile(content);
    std::string log;
    try {
      Check(nullptr, log);
      ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& error) {
      EXPECT_EQ(std::string(error.what()), "Pid-file " + Quoted(pidFile) + " has unexpected size 10");
    }
    EXPECT_TRUE(PidFileIsUnlocked());
  }
}

TEST_F(PatchRunningTest, LiveWatchdogServerIsRunningEvenThroughALink) {
  const pid_t child = Spawn(wdserver);
  WritePidFile(std::to_string(child) + "\n");
  pid_t pid = 0;
  std::string log;
  EXPECT_TRUE(Check(&pid, log));
  EXPECT_EQ(pid, child);
  EXPECT_NE(log.find("Product running (PID:" + std::to_string(child) + ")\n"), std::string::npos) << log;
  EXPECT_TRUE(PidFileIsUnlocked());

  const fs::path link = dir / "link";
  fs::create_symlink(wdserver, link);
  const fs::path linked = wdserver;
  wdserver = link;
  EXPECT_TRUE(Check(nullptr, log));
  wdserver = linked;
}

TEST_F(PatchRunningTest, ProcessOfAnotherProgramIsNotRunning) {
  const fs::path other = dir / "other";
  fs::copy_file(wdserver, other);
  const pid_t child = Spawn(other);
  WritePidFile(std::to_string(child));
  std::string log;
  EXPECT_FALSE(Check(nullptr, log));
  EXPECT_NE(log.find("Product not running (" + Quoted(wdserver) + " != " + Quoted(other) +
                     ", PID: " + std::to_string(child) + ")\n"),
            std::string::npos)
      << log;
}

TEST_F(PatchRunningTest, WatchdogServerReplacedOnDiskIsNotRunning) {
  const pid_t child = Spawn(wdserver);
  WritePidFile(std::to_string(child));
  fs::remove(wdserver);
  fs::copy_file("/bin/sleep", wdserver);
  std::string log;
  EXPECT_FALSE(Check(nullptr, log));
  EXPECT_NE(log.find(" != "), std::string::npos) << log;
}

TEST_F(PatchRunningTest, WaitsForTheLockOfAnotherHolder) {
  WritePidFile("");
  const int holder = open(pidFile.c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  const auto start = std::chrono::steady_clock::now();
  std::thread release([holder] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    flock(holder, LOCK_UN);
  });
  std::string log;
  EXPECT_FALSE(Check(nullptr, log));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));
  release.join();
  close(holder);
}

TEST_F(PatchRunningTest, PidFileThatCannotBeOpenedForAnotherReasonThrows) {
  fs::create_symlink(pidFile.filename(), pidFile);  // a link to itself: ELOOP, not absence
  std::string log;
  try {
    Check(nullptr, log);
    FAIL() << "no exception";
  } catch (const std::system_error& error) {
    EXPECT_EQ(error.code().value(), ELOOP);
    EXPECT_EQ(std::string(error.what()), std::system_category().message(ELOOP));
  }
}

TEST(TerminateAndWaitTest, ReturnsOnceTheProcessHasEnded) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    pause();
    _exit(0);
  }
  // A zombie still answers signal 0; reap it as soon as it ends, as init does for the watchdog server.
  std::thread reaper([child] { waitpid(child, nullptr, 0); });
  detail::TerminateAndWait(child);
  reaper.join();
  EXPECT_EQ(kill(child, 0), -1);
}

TEST(TerminateAndWaitTest, VanishedProcessCountsAsEnded) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  EXPECT_NO_THROW(detail::TerminateAndWait(child));
}

TEST(TerminateAndWaitTest, RefusesPidsThatNameProcessGroups) {
  EXPECT_THROW(detail::TerminateAndWait(0), std::invalid_argument);
  EXPECT_THROW(detail::TerminateAndWait(-1), std::invalid_argument);
}

}  // namespace
}  // namespace vesk::supervisor
