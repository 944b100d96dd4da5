// wdserver: the watchdog server. Refuses to start twice, detaches, keeps its pid file, runs the
// product's starter program, restarts it when it ends and stops it and itself on SIGTERM.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/watchdog/daemon.h"
#include "platform/watchdog/options.h"
#include "platform/watchdog/pid_file.h"
#include "platform/watchdog/supervisor.h"
#include "platform/watchdog/trace.h"

namespace {

int StartProgram(watchdog::Supervisor& supervisor, const watchdog::Trace& trace) {
  std::string error;
  if (supervisor.Start(error)) return watchdog::kServing;
  trace.Line(error);
  std::fprintf(stderr, "wdserver: %s\n", error.c_str());
  return watchdog::kFailed;
}

// Holding the pid file's lock from the running check to the write keeps two starts from both going on.
int StartUnderLock(const watchdog::Options& options, watchdog::Supervisor& supervisor,
                   const watchdog::Trace& trace) {
  watchdog::LockedPidFile pidFile(options.pidFile, true);
  if (watchdog::IsRunningInstance(pidFile.Read())) {
    trace.Line("already running as pid " + std::to_string(pidFile.Read()));
    return watchdog::kAlreadyRunning;
  }
  pidFile.Write(getpid());
  const int status = StartProgram(supervisor, trace);
  if (status != watchdog::kServing) pidFile.Remove();
  return status;
}

int Serve(const watchdog::Options& options) {
  watchdog::Daemon daemon(options.daemonize);
  umask(options.umask);
  watchdog::BlockSupervisorSignals();
  const watchdog::Trace trace(options.traceLevel, options.traceFile);
  watchdog::Supervisor supervisor(options, trace);
  int status = watchdog::kFailed;
  try {
    status = options.pidFile.empty() ? StartProgram(supervisor, trace)
                                     : StartUnderLock(options, supervisor, trace);
  } catch (const std::exception& error) {
    trace.Line(error.what());
    std::fprintf(stderr, "wdserver: %s\n", error.what());
  }
  daemon.Report(status);
  if (status != watchdog::kServing) return status;
  const int result = supervisor.Run();
  watchdog::RemoveOwnPidFile(options.pidFile);
  trace.Line("stopped");
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  watchdog::Options options;
  try {
    options = watchdog::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "wdserver: %s\n", error.what());
    return watchdog::kFailed;
  }
  return Serve(options);
}
