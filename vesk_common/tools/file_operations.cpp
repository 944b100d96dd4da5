// Whole-file reading and replacement, file status, path texts and the long-path placeholder.
#include "vesk_common/tools/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>

#include "quon/result/codes.h"
#include "quon/result/result_codes.h"
#include "vesk_common/tools/long_path_calls.h"

namespace vesk::tools {

namespace {

const string8_t kLongPathMarker("<PATH IS TOO LONG>");
const string16_t kLongPathMarker16(u"<PATH IS TOO LONG>");

class DescriptorCloser {
 public:
  explicit DescriptorCloser(int fd) noexcept : fd_(fd) {}
  ~DescriptorCloser() {
    const int saved = errno;
    close(fd_);
    errno = saved;
  }
  DescriptorCloser(const DescriptorCloser&) = delete;
  DescriptorCloser& operator=(const DescriptorCloser&) = delete;

 private:
  int fd_;
};

result_t ReadInto(int fd, ByteVector& contents) {
  std::size_t got = 0;
  while (got < contents.size()) {
    const ssize_t n = read(fd, contents.data() + got, contents.size() - got);
    if (n > 0) {
      got += static_cast<std::size_t>(n);
    } else if (n == 0) {
      contents.resize(got);
      break;
    } else if (errno != EINTR && errno != EAGAIN) {
      return quon::ErrnoToResultCode(errno);
    }
  }
  return quon::sOk;
}

// Writes the temporary and moves it over `path`; the caller removes the temporary on failure.
result_t ReplaceThroughTemporary(const string8_t& path, const string8_t& temporary, const ByteVector& bytes) {
  const int fd = OpenPath(temporary, O_WRONLY | O_CREAT | O_TRUNC, 0444);
  if (fd < 0) return quon::ErrnoToResultCode(errno);
  result_t result;
  {
    DescriptorCloser closer(fd);
    result = WriteAll(fd, bytes);
  }
  if (quon::Failed(result)) return result;
  RemovePath(path);
  struct stat status {};
  if (LStatPath(temporary, status) != 0) return quon::errPathNotFound;
  if (LStatPath(path, status) == 0) return quon::errAlreadyExists;
  if (rename(temporary.c_str(), path.c_str()) != 0) return quon::ErrnoToResultCode(errno);
  return quon::sOk;
}

void CopyStatus(const struct stat& info, FileStatus& status) noexcept {
  status.device = info.st_dev;
  status.inode = info.st_ino;
  status.linkCount = info.st_nlink;
  status.mode = info.st_mode;
  status.modificationSeconds = info.st_mtim.tv_sec;
  status.modificationNanoseconds = info.st_mtim.tv_nsec;
  status.changeSeconds = info.st_ctim.tv_sec;
  status.changeNanoseconds = info.st_ctim.tv_nsec;
  status.size = info.st_size;
  status.owner = info.st_uid;
}

}  // namespace

result_t ReadFileContents(const string8_t& path, ByteVector& contents, std::uint64_t size) {
  const int fd = OpenPath(path, O_RDONLY);
  if (fd < 0) return quon::ErrnoToResultCode(errno);
  DescriptorCloser closer(fd);
  if (size == kWholeFile) {
    struct stat info {};
    if (fstat(fd, &info) != 0) return quon::ErrnoToResultCode(errno);
    size = static_cast<std::uint64_t>(info.st_size);
  }
  contents.resize(static_cast<std::size_t>(size));
  return ReadInto(fd, contents);
}

result_t WriteAll(int descriptor, const ByteVector& bytes) noexcept {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = write(descriptor, bytes.data() + written, bytes.size() - written);
    if (n >= 0)
      written += static_cast<std::size_t>(n);
    else if (errno != EINTR && errno != EAGAIN)
      return quon::ErrnoToResultCode(errno);
  }
  return quon::sOk;
}

result_t WriteFileContents(const string8_t& path, const ByteVector& bytes) {
  string8_t temporary(path);
  temporary += ".tmp";
  result_t result;
  try {
    result = ReplaceThroughTemporary(path, temporary, bytes);
  } catch (...) {
    RemovePath(temporary);
    throw;
  }
  if (result != quon::sOk) RemovePath(temporary);
  return result;
}

result_t GetFileStatus(int descriptor, FileStatus& status) noexcept {
  struct stat info {};
  if (fstat(descriptor, &info) != 0) return quon::ErrnoToResultCode(errno);
  CopyStatus(info, status);
  return quon::sOk;
}

result_t GetFileStatusWithFileSystem(int descriptor, FileStatus& status) noexcept {
  const result_t result = GetFileStatus(descriptor, status);
  if (quon::Failed(result)) return result;
  struct statfs info {};
  if (fstatfs(descriptor, &info) != 0) return quon::ErrnoToResultCode(errno);
  status.fileSystemType = static_cast<std::int64_t>(info.f_type);
  return quon::sOk;
}

int GetFileKind(std::uint32_t mode) noexcept {
  switch (mode & S_IFMT) {
    case S_IFDIR:
      return 1;
    case S_IFCHR:
      return 2;
    case S_IFBLK:
      return 3;
    case S_IFIFO:
      return 4;
    case S_IFLNK:
      return 5;
    case S_IFSOCK:
      return 6;
    default:
      return 0;
  }
}

vesk::types::FileType::Type GetAppFileType(const std::uint32_t& format) noexcept {
  switch (format) {
    case 0x00529c9a:
    case 0x58b0b24c:
    case 0x8940e804:
      return vesk::types::FileType::Script;
    case 0xb731e6b2:
    case 0xd716cc51:
    case 0xea0395b2:
      return vesk::types::FileType::Executable;
    default:
      return vesk::types::FileType::Unknown;
  }
}

string8_t GetParentPath(const string8_t& path) {
  const std::string_view text = path.view();
  if (text == "/") return {};
  const std::size_t slash = text.rfind('/');
  if (slash == std::string_view::npos) return {};
  if (slash == 0) return string8_t("/");
  return string8_t(text.data(), slash);
}

string8_t GetLastPathComponent(const string8_t& path) {
  const std::string_view text = path.view();
  const std::size_t slash = text.rfind('/');
  if (slash == std::string_view::npos) return path;
  return string8_t(text.data() + slash + 1, text.size() - slash - 1);
}

bool IsInsideDirectory(const string8_t& directory, const string8_t& path) {
  if (path.empty()) return false;
  std::string prefix(directory.view());
  if (prefix.empty() || prefix.back() != '/') prefix += '/';
  return path.view().starts_with(prefix) && path.view() != directory.view();
}

string8_t MakeLongPathText(std::uint64_t device, std::uint64_t inode) {
  string8_t text(kLongPathMarker);
  const std::string tail = " (device: " + std::to_string(device) + ", inode: " + std::to_string(inode) + ")";
  text.append(tail.data(), tail.size());
  return text;
}

bool IsLongPathText(const string8_t& text) noexcept {
  return text.view().starts_with(kLongPathMarker.view());
}

bool IsLongPathText(const string16_t& text) noexcept {
  return text.view().starts_with(kLongPathMarker16.view());
}

const string8_t& LongPathMarker() noexcept { return kLongPathMarker; }
const string16_t& LongPathMarker16() noexcept { return kLongPathMarker16; }

}  // namespace vesk::tools
