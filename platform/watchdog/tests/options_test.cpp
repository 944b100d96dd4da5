// Command line of the watchdog server: the launcher's full option list, durations and refusals.
#include "platform/watchdog/options.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace watchdog {
namespace {

std::vector<std::string> LauncherCommandLine() {
  return {"--trace-level",
          "800",
          "--trace-file",
          "/var/log/quillmark/velt/velt_wdserver.log",
          "--trace-max-file-size",
          "100MB",
          "--trace-max-file-count",
          "5",
          "--failed-kill",
          "NONE",
          "--wdsock",
          "/var/run/wdserver.sock",
          "--shutdown-signal",
          "15",
          "--headshot-signal",
          "6",
          "--umask",
          "63",
          "-p",
          "/var/run/wdserver.pid",
          "--n-restart",
          "5",
          "--activity-timeout",
          "2m",
          "--startup-timeout",
          "3m",
          "--register-timeout",
          "500ms",
          "--master-timeout",
          "3m",
          "--timeout-after-shutdown-signal",
          "2m",
          "--timeout-after-headshot-signal",
          "2m",
          "--timeout-after-kill-signal",
          "2d",
          "--max-used-mem",
          "highest/2048MB/50%",
          "--max-used-vmem",
          "off",
          "--max-used-swap",
          "off",
          "-d",
          "-e",
          "/opt/quillmark/velt/libexec/velt-starter",
          "--trace-level",
          "Detailed",
          "--import-settings"};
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
