// The watchdog server's trace file: one timestamped line per event, none at trace level 0.
#include "platform/watchdog/trace.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

namespace watchdog {

void Trace::Line(const std::string& text) const {
  if (!enabled_) return;
  const int fd = open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return;
  char stamp[32] = {};
  const std::time_t now = std::time(nullptr);
  struct tm local {};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
  const std::string line = std::string(stamp) + " wdserver[" + std::to_string(getpid()) + "] " + text + "\n";
  [[maybe_unused]] const ssize_t written = write(fd, line.data(), line.size());
  close(fd);
}

}  // namespace watchdog
