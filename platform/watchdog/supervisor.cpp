// Runs the supervised program, restarts it when it ends and stops it when the watchdog is asked to stop.
#include "platform/watchdog/supervisor.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

namespace watchdog {
namespace {

// Supervises one child process without signal handlers, by waiting for blocked signals. Start
// forks and learns through a pipe whether the exec worked; Run then waits for SIGCHLD to reap and
// restart the program, or for SIGTERM or SIGINT to stop it. program_ holds the child's pid from a
// successful Start until ReapProgram sets it back to 0, and the stop sequence relies on that.
// BlockSupervisorSignals has to run before the first Start, so that a signal arriving between two
// waits stays pending instead of taking its default action.
sigset_t SupervisorSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) sigaddset(&set, signal);
  return set;
}

std::string DescribeEnd(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exited with status " + std::to_string(WEXITSTATUS(status));
}

[[noreturn]] void ExecProgram(const std::vector<std::string>& program, int errorPipe) {
  sigset_t none;
  sigemptyset(&none);
  // The signal mask survives exec, so without this the program would start with SIGTERM and the
  // other supervisor signals blocked.
  sigprocmask(SIG_SETMASK, &none, nullptr);
  std::vector<char*> argv;
  for (const std::string& word : program) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  execv(argv[0], argv.data());
  const int error = errno;
  [[maybe_unused]] const ssize_t written = write(errorPipe, &error, sizeof error);
  // _exit skips the exit handlers and stdio buffers that the child copied from the parent.
  _exit(127);
}

// Reads the errno a failed exec left in the close-on-exec pipe; 0 when the exec succeeded.
int ReadExecError(int errorPipe) {
  int error = 0;
  ssize_t size;
  while ((size = read(errorPipe, &error, sizeof error)) < 0 && errno == EINTR) {
  }
  return size == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

void BlockSupervisorSignals() {
  const sigset_t set = SupervisorSignals();
  sigprocmask(SIG_BLOCK, &set, nullptr);
}

bool Supervisor::Start(std::string& error) {
  int errorPipe[2];
  if (pipe2(errorPipe, O_CLOEXEC) != 0) {
    error = std::string("pipe: ") + std::strerror(errno);
    return false;
  }
  const pid_t child = fork();
  if (child == 0) ExecProgram(options_.program, errorPipe[1]);
  // The parent's write end must be closed before the read, or a successful exec would never show
  // up as end of file.
  close(errorPipe[1]);
  if (child < 0) {
    error = std::string("fork: ") + std::strerror(errno);
    close(errorPipe[0]);
    return false;
  }
  const int execError = ReadExecError(errorPipe[0]);
  close(errorPipe[0]);
  if (execError != 0) {
    // The failed child is reaped here because program_ never receives its pid. Its SIGCHLD can
    // still reach Run, where ReapProgram then finds nothing ended.
    waitpid(child, nullptr, 0);
    error = "cannot run " + options_.program.front() + ": " + std::strerror(execError);
    return false;
  }
  program_ = child;
  startedAt_ = Clock::now();
  trace_.Line("started " + options_.program.front() + ", pid " + std::to_string(child));
  return true;
}

int Supervisor::Run() {
  const sigset_t set = SupervisorSignals();
  for (;;) {
    const int signal = sigwaitinfo(&set, nullptr);
    // SIGHUP matches neither test, so it is taken from the queue and dropped.
    if (signal == SIGCHLD && ReapProgram() && !Restart()) return 1;
    if (signal == SIGTERM || signal == SIGINT) {
      trace_.Line("stop requested by signal " + std::to_string(signal));
      Stop();
      return 0;
    }
  }
}

// True when the supervised program has ended.
bool Supervisor::ReapProgram() {
  bool ended = false;
  int status = 0;
  pid_t pid;
  // Several pending SIGCHLDs merge into one, so the loop goes on until no ended child is left.
  // Children other than the program are reaped without being reported.
  while ((pid = waitpid(-1, &status, WNOHANG)) > 0) {
    if (pid != program_) continue;
    trace_.Line("pid " + std::to_string(pid) + " " + DescribeEnd(status));
    program_ = 0;
    ended = true;
  }
  return ended;
}

// A program that stayed up for the start-up timeout has started well, so its restarts count anew.
bool Supervisor::Restart() {
  if (Clock::now() - startedAt_ >= options_.startupTimeout) restarts_ = 0;
  for (;;) {
    // Failed starts use up the limit too: with maxRestarts at 5, five attempts are made and the
    // sixth count gives up.
    if (++restarts_ > options_.maxRestarts) {
      trace_.Line("restart limit " + std::to_string(options_.maxRestarts) + " reached, giving up");
      return false;
    }
    std::string error;
    if (Start(error)) return true;
    trace_.Line(error);
  }
}

void Supervisor::Stop() {
  const std::pair<int, Duration> steps[] = {{options_.shutdownSignal, options_.timeoutAfterShutdown},
                                            {options_.headshotSignal, options_.timeoutAfterHeadshot},
                                            {SIGKILL, options_.timeoutAfterKill}};
  // A step is reached when the one before ran out of time. With the default options signal 15 is
  // sent first, signal 6 two minutes later and SIGKILL after two more.
  for (const auto& [signal, limit] : steps) {
    if (program_ == 0) return;
    trace_.Line("sending signal " + std::to_string(signal) + " to pid " + std::to_string(program_));
    kill(program_, signal);
    if (WaitForProgramEnd(limit)) return;
  }
}

bool Supervisor::WaitForProgramEnd(Duration limit) {
  sigset_t childEnded;
  sigemptyset(&childEnded);
  sigaddset(&childEnded, SIGCHLD);
  // The deadline is fixed once, so an interrupted wait or the end of another child does not extend
  // the limit.
  const Clock::time_point deadline = Clock::now() + limit;
  while (program_ != 0) {
    const auto left = std::chrono::duration_cast<std::chrono::nanoseconds>(deadline - Clock::now());
    if (left.count() <= 0) return false;
    struct timespec wait {};
    // The remainder is split because tv_nsec must stay below one second: 1.5 s left gives tv_sec 1
    // and tv_nsec 500'000'000.
    wait.tv_sec = static_cast<time_t>(left.count() / 1'000'000'000);
    wait.tv_nsec = static_cast<long>(left.count() % 1'000'000'000);
    if (sigtimedwait(&childEnded, nullptr, &wait) == SIGCHLD) ReapProgram();
  }
  return true;
}

}  // namespace watchdog
