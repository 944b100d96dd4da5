// Child environment, streams, descriptors and exit status mapping of the secure spawner.
#include "vesk_common/tools/secure_spawn.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quon/base/result.h"

namespace {

using vesk::tools::SecureSpawn;
using vesk::tools::string8_t;

std::string Text(const string8_t& text) { return std::string(text.data(), text.size()); }

TEST(SecureSpawnEnvironment, KeepsOnlyLocaleTimeZoneAndTerminalAfterFixedPath) {
  const char* const environment[] = {"PATH=/opt/x",    "LANG=C",     "LANGUAGE=de",
                                     "LC_ALL=C.UTF-8", "HOME=/root", "NOEQUALS",
                                     "TERM=xterm",     "tz=lower",   nullptr};
  const std::vector<const char*> entries = vesk::tools::detail::FilterSpawnEnvironment(environment);
  ASSERT_EQ(entries.size(), 5u);
  EXPECT_STREQ(entries[0], "PATH=/usr/sbin:/usr/bin:/bin:/sbin");
  EXPECT_EQ(entries[1], environment[1]);  // the caller's own strings, not copies
  EXPECT_STREQ(entries[2], "LC_ALL=C.UTF-8");
  EXPECT_STREQ(entries[3], "TERM=xterm");
  EXPECT_EQ(entries[4], nullptr);
}

TEST(SecureSpawn, ChildSeesOnlyTheFilteredEnvironment) {
  string8_t output;
  const char* const argv[] = {"env", nullptr};
  ASSERT_EQ(SecureSpawn("env", argv, output, false), quon::sOk);
  const std::string text = Text(output);
  EXPECT_EQ(text.rfind("PATH=/usr/sbin:/usr/bin:/bin:/sbin\n", 0), 0u) << text;
  EXPECT_EQ(text.find("HOME="), std::string::npos) << text;
}

TEST(SecureSpawn, MapsExitStatusSignalAndMissingProgram) {
  struct Case {
    const char* path;
    std::vector<const char*> argv;
    result_t expected;
  };
  const Case cases[] = {
      {"/bin/sh", {"sh", "-c", "exit 0", nullptr}, quon::sOk},
      {"/bin/sh", {"sh", "-c", "exit 3", nullptr}, quon::eFail},
      {"/bin/sh", {"sh", "-c", "kill -9 $$", nullptr}, quon::eFail},
      {"/nonexistent/program", {"program", nullptr}, quon::eFail},
      {"true", {"true", nullptr}, quon::sOk},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SecureSpawn(c.path, c.argv.data()), c.expected) << c.argv[c.argv.size() - 2];
}

TEST(SecureSpawn, FeedsInputAndCollectsOutputAndErrorOnRequest) {
  const std::string big(200000, 'x');
  const string8_t input(big.data(), big.size());
  string8_t output;
  const char* const cat[] = {"cat", nullptr};
  ASSERT_EQ(SecureSpawn("cat", cat, input, output, false), quon::sOk);
  EXPECT_EQ(output.size(), big.size());

  const char* const both[] = {"sh", "-c", "echo out; echo err >&2", nullptr};
  string8_t separate;
  ASSERT_EQ(SecureSpawn("sh", both, separate, false), quon::sOk);
  EXPECT_EQ(Text(separate), "out\n");
  string8_t joined;
  ASSERT_EQ(SecureSpawn("sh", both, joined, true), quon::sOk);
  EXPECT_EQ(Text(joined), "out\nerr\n");
}

TEST(SecureSpawn, EmptyInputGivesImmediateEndOfInput) {
  const string8_t input;
  string8_t output;
  const char* const argv[] = {"sh", "-c", "wc -c", nullptr};
  ASSERT_EQ(SecureSpawn("sh", argv, input, output, false), quon::sOk);
  EXPECT_EQ(Text(output), "0\n");
}

TEST(SecureSpawn, ChildLeavingEarlyEndsFeedingWithoutSigpipe) {
  const std::string big(1 << 20, 'y');
  const string8_t input(big.data(), big.size());
  const char* const argv[] = {"/bin/sh", "-c", "exit 5", nullptr};
  EXPECT_EQ(SecureSpawn(argv, input, false), quon::eFail);
  const char* const reader[] = {"/bin/sh", "-c", "head -c 10 >/dev/null", nullptr};
  EXPECT_EQ(SecureSpawn(reader, input, false), quon::sOk);
}

TEST(SecureSpawn, InheritableDescriptorIsNotVisibleInChild) {
  const int fd = open("/dev/null", O_RDONLY);
  ASSERT_GE(fd, 3);
  const std::string script = "test -e /proc/self/fd/" + std::to_string(fd);
  const char* const argv[] = {"sh", "-c", script.c_str(), nullptr};
  EXPECT_EQ(SecureSpawn("sh", argv), quon::eFail);
  close(fd);
  const char* const standard[] = {"sh", "-c", "test -e /proc/self/fd/2", nullptr};
  EXPECT_EQ(SecureSpawn("sh", standard), quon::sOk);
}

// What the recording child printed, by kind: "env", "fd", "uid", "gid", "groups".
std::multimap<std::string, std::string> Record(const string8_t& output) {
  std::multimap<std::string, std::string> record;
  std::istringstream lines(Text(output));
  for (std::string line; std::getline(lines, line);) {
    const std::size_t space = line.find(' ');
    record.emplace(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
  }
  return record;
}

std::vector<std::string> Values(const std::multimap<std::string, std::string>& record,
                                const std::string& kind) {
  std::vector<std::string> values;
  for (auto [it, end] = record.equal_range(kind); it != end; ++it) values.push_back(it->second);
  return values;
}

// A run of the recording child with its output collected into `output`.
vesk::tools::SecureSpawnRequest RecorderRequest(string8_t& output) {
  static const char* const argv[] = {"recorder", nullptr};
  vesk::tools::SecureSpawnRequest request;
  request.path = SPAWN_RECORDER;
  request.argv = argv;
  request.output = &output;
  return request;
}

TEST(SecureSpawn, RecordingChildGetsTheFixedPathThePassedVariablesAndTheStandardDescriptorsOnly) {
  const int inheritable = open("/dev/null", O_RDONLY);
  ASSERT_GE(inheritable, 3);
  const char* const environment[] = {"PATH=/usr/sbin:/usr/bin:/bin:/sbin", "LANG=C", nullptr};
  string8_t output;
  vesk::tools::SecureSpawnRequest request = RecorderRequest(output);
  request.environment = environment;
  ASSERT_EQ(vesk::tools::SecureSpawnRun(request), quon::sOk);
  close(inheritable);
  const auto record = Record(output);
  EXPECT_EQ(Values(record, "env"),
            (std::vector<std::string>{"PATH=/usr/sbin:/usr/bin:/bin:/sbin", "LANG=C"}));
  EXPECT_EQ(Values(record, "fd"), (std::vector<std::string>{"0", "1", "2"}));
}

TEST(SecureSpawn, SwitchingUserAndGroupDropsTheSupplementaryGroups) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root";
  const gid_t extra = 4242;
  ASSERT_EQ(setgroups(1, &extra), 0);
  string8_t output;
  vesk::tools::SecureSpawnRequest request = RecorderRequest(output);
  request.uid = 65534;
  request.gid = 65534;
  const result_t result = vesk::tools::SecureSpawnRun(request);
  setgroups(0, nullptr);
  ASSERT_EQ(result, quon::sOk);
  const auto record = Record(output);
  EXPECT_EQ(Values(record, "uid"), std::vector<std::string>{"65534 65534"});
  EXPECT_EQ(Values(record, "gid"), std::vector<std::string>{"65534 65534"});
  EXPECT_EQ(Values(record, "groups"), std::vector<std::string>{""});
}

// The caller's PATH does not choose the program: a name is looked up in the fixed search path only.
TEST(SecureSpawn, ANameIsFoundInTheFixedSearchPathOnly) {
  EXPECT_EQ(vesk::tools::detail::ResolveProgram("sh").substr(0, 1), "/");
  EXPECT_EQ(vesk::tools::detail::ResolveProgram("velt-no-such-program"), "");
  EXPECT_EQ(vesk::tools::detail::ResolveProgram("/given/as/path"), "/given/as/path");
  char directory[] = "/tmp/spawn-path-XXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  const std::string program = std::string(directory) + "/velt-spawn-planted";
  FILE* script = fopen(program.c_str(), "w");
  ASSERT_NE(script, nullptr);
  fputs("#!/bin/sh\nexit 0\n", script);
  fclose(script);
  chmod(program.c_str(), 0755);
  const std::string path = std::string(directory) + ":" + (getenv("PATH") ? getenv("PATH") : "");
  const char* const argv[] = {"velt-spawn-planted", nullptr};
  setenv("PATH", path.c_str(), 1);
  EXPECT_EQ(SecureSpawn("velt-spawn-planted", argv), quon::eFail);
  unlink(program.c_str());
  rmdir(directory);
}

// A child that shuts its input at once and then writes a lot: the feeding stops, the output is not cut.
TEST(SecureSpawn, AnInputTheChildRefusesStillLeavesItsWholeOutputRead) {
  const std::string big(1 << 20, 'i');
  const string8_t input(big.data(), big.size());
  string8_t output;
  const char* const argv[] = {"sh", "-c", "exec 0<&-; head -c 300000 /dev/zero", nullptr};
  EXPECT_EQ(SecureSpawn("sh", argv, input, output, false), quon::sOk);
  EXPECT_EQ(output.size(), 300000u);
}

}  // namespace
