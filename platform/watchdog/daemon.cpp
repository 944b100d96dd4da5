// Detaches the watchdog server from its caller, who waits for the outcome of the start as exit status.
#include "platform/watchdog/daemon.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace watchdog {
namespace {

[[noreturn]] void WaitForReport(int readFd, pid_t child) {
  unsigned char status = kFailed;
  ssize_t size;
  while ((size = read(readFd, &status, 1)) < 0 && errno == EINTR) {
  }
  waitpid(child, nullptr, 0);
  _exit(size == 1 ? status : kFailed);
}

void DetachStdio() {
  const int null = open("/dev/null", O_RDWR | O_CLOEXEC);
  if (null < 0) return;
  for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
  close(null);
}

}  // namespace

Daemon::Daemon(bool detach) {
  if (!detach) return;
  int pipeFds[2];
  if (pipe2(pipeFds, O_CLOEXEC) != 0) {
    std::perror("wdserver: pipe");
    std::exit(kFailed);
  }
  const pid_t child = fork();
  if (child < 0) {
    std::perror("wdserver: fork");
    std::exit(kFailed);
  }
  if (child > 0) {
    close(pipeFds[1]);
    WaitForReport(pipeFds[0], child);
  }
  close(pipeFds[0]);
  setsid();
  // The second fork leaves a process that is no session leader and can never regain a terminal.
  const pid_t daemon = fork();
  if (daemon < 0) _exit(kFailed);
  if (daemon > 0) _exit(0);
  if (chdir("/") != 0) _exit(kFailed);
  DetachStdio();
  reportFd_ = pipeFds[1];
}

void Daemon::Report(int status) {
  if (reportFd_ < 0) return;
  const unsigned char byte = static_cast<unsigned char>(status);
  [[maybe_unused]] const ssize_t written = write(reportFd_, &byte, 1);
  close(reportFd_);
  reportFd_ = -1;
}

}  // namespace watchdog
