// Whole-file replacement through a temporary file and a rename in the same directory.
#include "supervisor/replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ios>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include <boost/filesystem/operations.hpp>

#include "supervisor/commands.h"
#include "supervisor/log.h"

namespace vesk::supervisor {
namespace {

[[noreturn]] void ThrowFailure(const char* what, const Path& path, int error) {
  VELT_LAUNCHER_THROW(
      std::ios_base::failure(Format("%1% %2%", what, path), std::error_code(error, std::system_category())));
}

// The temporary file: removed again unless it took the file's name.
class TemporaryFile {
 public:
  explicit TemporaryFile(const Path& target) {
    const std::string pattern =
        (target.parent_path() / ("." + target.filename().string() + ".XXXXXX")).string();
    name_.assign(pattern.begin(), pattern.end());
    name_.push_back('\0');
    descriptor_ = mkostemp(name_.data(), O_CLOEXEC);
    if (descriptor_ < 0) ThrowFailure("Can't create a temporary file for", target, errno);
  }
  ~TemporaryFile() {
    if (descriptor_ >= 0) close(descriptor_);
    if (!renamed_) unlink(name_.data());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Descriptor() const { return descriptor_; }
  const char* Name() const { return name_.data(); }

  // Closing reports what a delayed write could not store.
  int Close() {
    const int result = close(descriptor_);
    descriptor_ = -1;
    return result;
  }
  void Renamed() { renamed_ = true; }

 private:
  std::vector<char> name_;
  int descriptor_ = -1;
  bool renamed_ = false;
};

int WriteAll(int descriptor, const std::string& text) {
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return errno;
    written += static_cast<std::size_t>(count);
  }
  return 0;
}

mode_t DefaultMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// The mode and owner of the file replaced, or the mode a new file gets.
int TakeOverAttributes(int descriptor, const struct stat* existing) {
  if (existing == nullptr) return fchmod(descriptor, DefaultMode()) == 0 ? 0 : errno;
  if (fchmod(descriptor, existing->st_mode & 07777) != 0) return errno;
  struct stat own {};
  if (fstat(descriptor, &own) != 0) return errno;
  if (own.st_uid == existing->st_uid && own.st_gid == existing->st_gid) return 0;
  return fchown(descriptor, existing->st_uid, existing->st_gid) == 0 ? 0 : errno;
}

}  // namespace

void ReplaceFileContent(const Path& path, const std::function<void(std::ostream&)>& write) {
  std::ostringstream content;
  write(content);
  const std::string text = content.str();

  struct stat existing {};
  const bool exists = stat(path.c_str(), &existing) == 0;
  if (!exists && errno != ENOENT) ThrowFailure("Can't replace", path, errno);
  if (exists && !S_ISREG(existing.st_mode)) ThrowFailure("Can't replace", path, EINVAL);
  const Path target = exists ? boost::filesystem::canonical(path) : path;

  TemporaryFile temporary(target);
  if (const int error = TakeOverAttributes(temporary.Descriptor(), exists ? &existing : nullptr))
    ThrowFailure("Can't set the mode and owner for", target, error);
  if (const int error = WriteAll(temporary.Descriptor(), text)) ThrowFailure("Can't write", target, error);
  if (fsync(temporary.Descriptor()) != 0) ThrowFailure("Can't flush", target, errno);
  if (temporary.Close() != 0) ThrowFailure("Can't close", target, errno);
  if (rename(temporary.Name(), target.c_str()) != 0) ThrowFailure("Can't replace", target, errno);
  temporary.Renamed();
}

}  // namespace vesk::supervisor
