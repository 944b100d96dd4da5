// Detaches the watchdog server from its caller, who waits for the outcome of the start as exit status.
#pragma once

namespace watchdog {

// Exit statuses of the foreground process, which the launcher reads.
inline constexpr int kServing = 0;
inline constexpr int kFailed = 1;
inline constexpr int kAlreadyRunning = 2;

class Daemon {
 public:
  // With `detach`, the calling process waits in here and exits with the status the daemon reports;
  // only the daemon returns. Without it, this process goes on in the foreground.
  explicit Daemon(bool detach);

  // Tells the waiting caller how the start went; later calls do nothing.
  void Report(int status);

 private:
  int reportFd_ = -1;
};

}  // namespace watchdog
