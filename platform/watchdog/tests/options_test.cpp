// Command line of the watchdog server: the launcher's full option list, durations and refusals.
#include "platform/watchdog/options.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "test_support/watchdog_options.h"

namespace watchdog {
namespace {

// The launcher's default options with the trace level of a detailed run, then the starter's words.
std::vector<std::string> LauncherCommandLine() {
  std::vector<std::string> words = test_support::DefaultWatchdogOptions();
  words.at(1) = "800";
  for (const char* word : {"-d", "-e", "/opt/quillmark/velt/libexec/velt-starter", "--trace-level",
                           "Detailed", "--import-settings"})
    words.emplace_back(word);
  return words;
}

TEST(WatchdogOptions, AcceptsTheLauncherCommandLine) {
  const Options options = ParseOptions(LauncherCommandLine());
  EXPECT_EQ(options.traceLevel, 800);
  EXPECT_EQ(options.pidFile, "/var/run/wdserver.pid");
  EXPECT_EQ(options.umask, 077u);  // given in decimal
  EXPECT_EQ(options.shutdownSignal, 15);
  EXPECT_EQ(options.headshotSignal, 6);
  EXPECT_EQ(options.registerTimeout, Duration(500));
  EXPECT_EQ(options.timeoutAfterKill, std::chrono::hours(48));
  EXPECT_EQ(options.maxUsedMemory, "highest/2048MB/50%");
  EXPECT_TRUE(options.daemonize);
  // Options after the program belong to it, even those the watchdog knows itself.
  const std::vector<std::string> program = {"/opt/quillmark/velt/libexec/velt-starter", "--trace-level",
                                            "Detailed", "--import-settings"};
  EXPECT_EQ(options.program, program);
}

TEST(WatchdogOptions, ParsesDurationUnits) {
  const struct {
    const char* text;
    long long ms;
  } cases[] = {{"500ms", 500},    {"7", 7000},         {"3s", 3000}, {"2m", 120'000},
               {"1h", 3'600'000}, {"2d", 172'800'000}, {"0ms", 0}};
  for (const auto& c : cases) EXPECT_EQ(ParseDuration(c.text).count(), c.ms) << c.text;
}

TEST(WatchdogOptions, RejectsMalformedDurations) {
  for (const char* text : {"", "m", "2x", "-1s", "1.5s", "2 m", "99999999999999999999d"})
    EXPECT_THROW(ParseDuration(text), std::invalid_argument) << text;
}

TEST(WatchdogOptions, RejectsBadCommandLines) {
  const std::vector<std::vector<std::string>> cases = {
      {"-d"},                                 // no program
      {"-d", "-e"},                           // -e without a program
      {"--bogus", "1", "-e", "/bin/true"},    // unknown option
      {"-p", "-e", "/bin/true"},              // -e taken as the value of -p leaves no program
      {"--umask", "512", "-e", "/bin/true"},  // beyond 0777
      {"--shutdown-signal", "0", "-e", "/bin/true"},
      {"--n-restart", "five", "-e", "/bin/true"},
      {"--startup-timeout"},  // value missing at the end
  };
  for (const auto& arguments : cases)
    EXPECT_THROW(ParseOptions(arguments), std::invalid_argument) << arguments.front();
}

}  // namespace
}  // namespace watchdog
