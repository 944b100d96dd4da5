// Command line of the watchdog server: trace, pid file, signals, timeouts and the program it supervises.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace watchdog {

using Duration = std::chrono::milliseconds;

struct Options {
  int traceLevel = 0;  // 0 writes no trace
  std::string traceFile;
  std::string traceMaxFileSize;
  std::string traceMaxFileCount;
  std::string failedKill;
  std::string socketPath;
  int shutdownSignal = 15;
  int headshotSignal = 6;
  mode_t umask = 077;
  std::string pidFile;
  int maxRestarts = 5;
  Duration activityTimeout = std::chrono::minutes(2);
  Duration startupTimeout = std::chrono::minutes(3);
  Duration registerTimeout = Duration(500);
  Duration masterTimeout = std::chrono::minutes(3);
  Duration timeoutAfterShutdown = std::chrono::minutes(2);
  Duration timeoutAfterHeadshot = std::chrono::minutes(2);
  Duration timeoutAfterKill = std::chrono::hours(48);
  std::string maxUsedMemory;
  std::string maxUsedVirtualMemory;
  std::string maxUsedSwap;
  bool daemonize = false;
  std::vector<std::string> program;  // after -e: the supervised program and its arguments
};

// A number followed by ms, s, m, h or d; a bare number counts seconds.
Duration ParseDuration(const std::string& text);

// Throws std::invalid_argument naming the option at fault.
Options ParseOptions(const std::vector<std::string>& arguments);

}  // namespace watchdog
