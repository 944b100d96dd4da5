// Whole-file reading, output files of --file options, and the event text of waiting actions.
#include "remote_actions/action_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <utility>

#include "localization/message_format.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/event_text.h"
#include "vesk_common/tools/long_path_calls.h"

namespace vesk::remote_actions {
namespace {

class DescriptorCloser {
 public:
  explicit DescriptorCloser(int descriptor) : descriptor_(descriptor) {}
  ~DescriptorCloser() { ::close(descriptor_); }
  DescriptorCloser(const DescriptorCloser&) = delete;
  DescriptorCloser& operator=(const DescriptorCloser&) = delete;

 private:
  int descriptor_;
};

}  // namespace

// A regular file that ends before the size it had when it was opened was cut short while it was read;
// one that announces no size (as those of /proc do) is read to its end.
result_t ReadFileBytes(const char* path, FileBytes& out) noexcept {
  if (path == nullptr) return kFileReadFailed;
  try {
    const int fd = tools::OpenPath(quon::types::string8_t(path), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kFileReadFailed;
    const DescriptorCloser closer(fd);
    struct stat opened {};
    if (::fstat(fd, &opened) != 0) return kFileReadFailed;
    FileBytes bytes;
    bytes.reserve(static_cast<std::size_t>(opened.st_size));
    std::uint8_t buffer[65536];
    for (;;) {
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return kFileReadFailed;
      if (got == 0) break;
      bytes.insert(bytes.end(), buffer, buffer + got);
    }
    if (S_ISREG(opened.st_mode) && bytes.size() < static_cast<std::uint64_t>(opened.st_size))
      return kFileReadFailed;
    out = std::move(bytes);
    return quon::sOk;
  } catch (const std::exception&) {
    return kFileReadFailed;
  }
}

std::ofstream OpenOutputFile(const std::string& path) {
  try {
    std::ofstream file;
    file.open(path, std::ios::out | std::ios::trunc);
    file.exceptions(std::ios::badbit | std::ios::failbit);
    return file;
  } catch (...) {
    throw InvalidPathException(FormatMessage(msg::InvalidPath1, 0, path));
  }
}

void WriteOutputFile(const std::string& path, const std::string& text) {
  std::ofstream file = OpenOutputFile(path);
  try {
    file << text;
    file.close();
  } catch (const std::ios_base::failure&) {
    // A full disk or a device that takes nothing: told like a path that cannot be opened.
    throw InvalidPathException(FormatMessage(msg::InvalidPath1, 0, path));
  }
}

std::ostream& EventToStream(std::ostream& stream, const Event& event) {
  tools::FormatEvent(event, tools::kEventKeyValueLines, stream);
  return stream;
}

}  // namespace vesk::remote_actions
