// File system calls for paths of any length.
#include "vesk_common/tools/long_path_calls.h"

#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "quon/result/result_codes.h"

namespace vesk::tools {

namespace {

constexpr std::size_t kPathLimit = 4096;
constexpr long kProcMagic = 0x9fa0;
constexpr long kUsbDevMagic = 0x9fa2;
constexpr long kSysfsMagic = 0x62656572;

void CloseKeepingErrno(int fd) noexcept {
  const int saved = errno;
  while (close(fd) != 0 && errno == EINTR) {
  }
  errno = saved;
}

bool UsesPlainCall(int directory, std::size_t length) { return directory == AT_FDCWD && length < kPathLimit; }

// Opens the leading directories so that the final call sees fewer than 4096 bytes, then calls `final`
// with the last directory and the remaining name.
template <class Result, class Final>
Result WalkPath(int directory, const char* path, std::size_t length, Final final) noexcept {
  std::size_t offset = 0;
  int current = directory;
  char chunk[kPathLimit + 1];
  // No call may see 4096 bytes: the system refuses them, the terminating zero included.
  while (length - offset >= kPathLimit) {
    std::size_t size = kPathLimit;
    std::size_t next = offset;
    for (std::size_t k = kPathLimit; k-- > 0;) {
      if (path[offset + k] == '/') {
        size = k;
        next = offset + k + 1;
        break;
      }
    }
    std::memcpy(chunk, path + offset, size);
    chunk[size] = '\0';
    const int opened = openat(current, chunk, O_DIRECTORY);
    if (current != directory) CloseKeepingErrno(current);
    if (opened < 0) return -1;
    current = opened;
    offset = next;
  }
  const Result result = final(current, path + offset);
  if (current != directory) CloseKeepingErrno(current);
  return result;
}

template <class Result, class Final>
Result Walk(int directory, const string8_t& path, Final final) noexcept {
  return WalkPath<Result>(directory, path.data(), static_cast<std::size_t>(path.size()), final);
}

bool IsPseudoType(long type) { return type == kProcMagic || type == kUsbDevMagic || type == kSysfsMagic; }

// The text before the last '/'; "/" when that is the first character; empty without any '/'.
std::string ParentOf(const string8_t& path) {
  const std::string_view text = path.view();
  const std::size_t slash = text.rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return "/";
  return std::string(text.substr(0, slash));
}

}  // namespace

result_t LongPathResolver::Resolve(const char* text, std::size_t length) noexcept {
  directory_ = AT_FDCWD;
  if (text == nullptr) return quon::sOk;
  if (length < kPathLimit) {
    name_ = text;
    return quon::sOk;
  }
  buffer_ = new (std::nothrow) char[kPathLimit];
  if (buffer_ == nullptr) return quon::errOutOfMemory;
  std::size_t offset = 0;
  while (length - offset > kPathLimit - 1) {
    std::memcpy(buffer_, text + offset, kPathLimit);
    const void* found = memrchr(buffer_, '/', kPathLimit);
    if (found == nullptr) {
      delete[] buffer_;
      buffer_ = nullptr;
      return quon::errFileNotFound;
    }
    const std::size_t slash = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_);
    buffer_[slash] = '\0';
    const int opened = openat(directory_, buffer_, O_RDONLY);
    if (opened < 0) {
      const int error = errno;
      delete[] buffer_;
      buffer_ = nullptr;
      return quon::ErrnoToResultCode(error);
    }
    if (directory_ != AT_FDCWD) CloseKeepingErrno(directory_);
    directory_ = opened;
    offset += slash + 1;
  }
  std::memcpy(buffer_, text + offset, length - offset + 1);
  return quon::sOk;
}

void LongPathResolver::Release() noexcept {
  if (directory_ != -1 && directory_ != AT_FDCWD) CloseKeepingErrno(directory_);
  directory_ = -1;
  delete[] buffer_;
  buffer_ = nullptr;
  name_ = nullptr;
}

int LStatPath(int directory, const string8_t& path, struct stat& status) noexcept {
  if (UsesPlainCall(directory, path.size())) return lstat(path.c_str(), &status);
  return Walk<int>(directory, path, [&](int dir, const char* name) {
    return fstatat(dir, name, &status, AT_SYMLINK_NOFOLLOW);
  });
}

int LStatPath(const string8_t& path, struct stat& status) noexcept {
  return LStatPath(AT_FDCWD, path, status);
}

int StatPath(int directory, const string8_t& path, struct stat& status) noexcept {
  if (UsesPlainCall(directory, path.size())) return stat(path.c_str(), &status);
  return Walk<int>(directory, path,
                   [&](int dir, const char* name) { return fstatat(dir, name, &status, 0); });
}

int StatPath(const string8_t& path, struct stat& status) noexcept { return StatPath(AT_FDCWD, path, status); }

int OpenPath(int directory, const string8_t& path, int flags, mode_t mode) noexcept {
  if (UsesPlainCall(directory, path.size())) return open(path.c_str(), flags, mode);
  return Walk<int>(directory, path,
                   [&](int dir, const char* name) { return openat(dir, name, flags, mode); });
}

int OpenPath(const string8_t& path, int flags, mode_t mode) noexcept {
  return OpenPath(AT_FDCWD, path, flags, mode);
}

int OpenDirectory(int directory, const string8_t& path) noexcept {
  if (UsesPlainCall(directory, path.size())) return openat(AT_FDCWD, path.c_str(), O_DIRECTORY);
  return Walk<int>(directory, path, [](int dir, const char* name) { return openat(dir, name, O_DIRECTORY); });
}

int OpenDirectory(const string8_t& path) noexcept { return OpenDirectory(AT_FDCWD, path); }

ssize_t LGetXattrPath(int directory, const string8_t& path, const char* name, void* buffer,
                      std::size_t size) noexcept {
  if (UsesPlainCall(directory, path.size())) return lgetxattr(path.c_str(), name, buffer, size);
  return Walk<ssize_t>(directory, path, [&](int dir, const char* last) -> ssize_t {
    const int fd = openat(dir, last, O_RDONLY);
    if (fd < 0) return -1;
    const ssize_t length = fgetxattr(fd, name, buffer, size);
    CloseKeepingErrno(fd);
    return length;
  });
}

ssize_t LGetXattrPath(const string8_t& path, const char* name, void* buffer, std::size_t size) noexcept {
  return LGetXattrPath(AT_FDCWD, path, name, buffer, size);
}

int RemovePath(int directory, const string8_t& path) noexcept {
  if (UsesPlainCall(directory, path.size())) {
    LongPathResolver resolver;
    const result_t resolved = resolver.Resolve(path.c_str(), static_cast<std::size_t>(path.size()));
    if (quon::Failed(resolved)) return resolved;
    if (unlinkat(resolver.Directory(), resolver.Name(), 0) != 0) return quon::ErrnoToResultCode(errno);
    return 0;
  }
  return Walk<int>(directory, path, [](int dir, const char* name) { return unlinkat(dir, name, 0); });
}

int RemovePath(const string8_t& path) noexcept { return RemovePath(AT_FDCWD, path); }

int CanWriteParentDirectory(int directory, const string8_t& path) noexcept {
  try {
    const std::string parentText = ParentOf(path);
    const string8_t parent(parentText.data(), parentText.size());
    if (UsesPlainCall(directory, parent.size())) return access(parent.c_str(), W_OK | X_OK);
    return Walk<int>(directory, parent,
                     [](int dir, const char* name) { return faccessat(dir, name, W_OK | X_OK, AT_EACCESS); });
  } catch (...) {
    errno = EINVAL;
    return -1;
  }
}

int CanWriteParentDirectory(const string8_t& path) noexcept {
  return CanWriteParentDirectory(AT_FDCWD, path);
}

result_t IsPseudoFileSystem(int directory, const string8_t& path) noexcept {
  struct statfs info {};
  int queried;
  if (UsesPlainCall(directory, path.size())) {
    queried = statfs(path.c_str(), &info);
  } else {
    queried = Walk<int>(directory, path, [&](int dir, const char* name) {
      const int fd = openat(dir, name, O_RDONLY);
      if (fd < 0) return -1;
      const int result = fstatfs(fd, &info);
      CloseKeepingErrno(fd);
      return result;
    });
  }
  if (queried != 0) return quon::ErrnoToResultCode(errno);
  return IsPseudoType(static_cast<long>(info.f_type)) ? 0 : 1;
}

result_t IsPseudoFileSystem(const string8_t& path) noexcept { return IsPseudoFileSystem(AT_FDCWD, path); }

result_t IsPseudoFileSystem(const string16_t& path) {
  const std::string text = quon::ConvertUtf16ToUtf8(path);
  return IsPseudoFileSystem(string8_t(text.data(), text.size()));
}

result_t ReadSymlink(const string8_t& path, string8_t& target) {
  char buffer[kPathLimit];
  const ssize_t length = readlink(path.c_str(), buffer, sizeof buffer);
  if (length < 0) return quon::ErrnoToResultCode(errno);
  target.assign(buffer, static_cast<string8_t::size_type>(length));
  return quon::sOk;
}

}  // namespace vesk::tools
