// Runs the supervised program, restarts it when it ends and stops it when the watchdog is asked to stop.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "platform/watchdog/options.h"
#include "platform/watchdog/trace.h"

namespace watchdog {

class Supervisor {
 public:
  // SIGCHLD and the stop signals must already be blocked: the supervisor takes them with sigwait.
  Supervisor(const Options& options, const Trace& trace) : options_(options), trace_(trace) {}

  // Starts the program; on failure returns false and fills `error` with the reason.
  bool Start(std::string& error);

  // Supervises until a stop signal (returns 0) or until the restart limit is used up (returns 1).
  int Run();

 private:
  using Clock = std::chrono::steady_clock;

  bool ReapProgram();
  bool Restart();
  void Stop();
  bool WaitForProgramEnd(Duration limit);

  const Options& options_;
  const Trace& trace_;
  pid_t program_ = 0;
  Clock::time_point startedAt_;
  int restarts_ = 0;
};

// The signals the supervisor takes from its queue.
void BlockSupervisorSignals();

}  // namespace watchdog
