// The status and stop commands: whether the product's watchdog server runs, and ending it.
#pragma once

#include <sys/types.h>

#include "supervisor/product_paths.h"

namespace vesk::supervisor {

class Launcher;
class Arguments;

// Exit code 0 when the product runs, 3 when it does not.
class StatusCommand {
 public:
  StatusCommand(const Launcher& launcher, const Arguments& arguments);
  int operator()();

 private:
  const Launcher& launcher;
  const Arguments& arguments;
};

// Sends the watchdog server SIGTERM and waits until it is gone: exit code 0, or 2 when it was not running.
class StopCommand {
 public:
  StopCommand(const Launcher& launcher, const Arguments& arguments);
  int operator()();

 private:
  const Launcher& launcher;
  const Arguments& arguments;
};

namespace detail {

// Launcher::IsPatchRunning with the pid file given, so that tests need not use the fixed one.
bool IsPatchRunning(const Path& pidFile, const Path& wdserverExecutable, pid_t* pid);

// Signals `pid` with SIGTERM and polls every 100 ms until the process is gone. A process that vanished
// before the signal counts as ended; other failures throw std::system_error.
void TerminateAndWait(pid_t pid);

}  // namespace detail

}  // namespace vesk::supervisor
