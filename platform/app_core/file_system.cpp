// File helpers shared by the tracer, the key-value storage and the process services.
#include "platform/app_core/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace app_core::platform {
namespace {

// Creates directories and moves whole files through POSIX calls, reporting failure by the return
// value and not by a code.
bool IsDirectory(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

bool CreateDirectories(const std::string& path) {
  if (path.empty()) return false;
  if (IsDirectory(path)) return true;
  // The search starts at 1 so that a leading slash yields no empty prefix: "/a/b" makes "/a", then
  // "/a/b" when no further slash is found.
  for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
    const std::string prefix = path.substr(0, slash);
    // EEXIST also comes back for a plain file of that name, which is why the last step tests the
    // full path again.
    if (!prefix.empty() && mkdir(prefix.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  return IsDirectory(path);
}

bool WriteAll(int fd, const char* data, std::size_t length) {
  while (length > 0) {
    const ssize_t written = write(fd, data, length);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A short write moves past the bytes taken, and the loop sends the rest.
    data += written;
    length -= static_cast<std::size_t>(written);
  }
  return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string contents;
  char chunk[4096];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return std::nullopt;
    }
    // Only a read of zero bytes ends the file; an empty file gives an empty string, not nullopt.
    if (got == 0) break;
    contents.append(chunk, static_cast<std::size_t>(got));
  }
  close(fd);
  return contents;
}

}  // namespace app_core::platform
