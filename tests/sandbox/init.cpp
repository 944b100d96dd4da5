// Process 1 of the sandbox: runs the command and reaps every orphan until the command ends.
#include "tests/sandbox/init.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <initializer_list>

namespace sandbox {
namespace {

volatile sig_atomic_t commandPid = 0;

// Process 1 gets no default signal actions, so termination requests are passed on to the command.
void ForwardSignal(int signal) {
  if (commandPid > 0) kill(commandPid, signal);
}

void InstallForwarding() {
  struct sigaction action {};
  action.sa_handler = ForwardSignal;
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status); }

void KillAndReapTheRest() {
  kill(-1, SIGKILL);
  while (wait(nullptr) > 0 || errno == EINTR) {
  }
}

}  // namespace

int RunAsInit(char** command) {
  const pid_t child = fork();
  if (child < 0) {
    std::perror("velt-sandbox: fork");
    return 70;
  }
  if (child == 0) {
    execvp(command[0], command);
    std::fprintf(stderr, "velt-sandbox: cannot run %s: %s\n", command[0], std::strerror(errno));
    _exit(127);
  }
  commandPid = child;
  InstallForwarding();
  int status = 0;
  for (;;) {
    int reaped = 0;
    const pid_t pid = wait(&reaped);
    if (pid == child) {
      status = reaped;
      break;
    }
    if (pid < 0 && errno != EINTR) break;
  }
  commandPid = 0;
  KillAndReapTheRest();
  return ExitCode(status);
}

}  // namespace sandbox
