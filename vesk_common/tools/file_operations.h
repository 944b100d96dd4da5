// Whole-file reading and replacement, file status, path texts and the placeholder for a path too long
// to show, built on the long-path calls.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "quon/base/result.h"
#include "quon/containers/vector.h"
#include "quon/strings/string.h"
#include "vesk_common/tools/long_path_calls.h"
#include "vesk_common/types/enum_value_names.h"

namespace vesk::tools {

using quon::types::string16_t;
using quon::types::string8_t;
using ByteVector = quon::types::vector_t<std::uint8_t>;

// Asks ReadFileContents for the whole file.
constexpr std::uint64_t kWholeFile = ~std::uint64_t(0);

struct FileStatus {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t linkCount = 0;
  std::uint32_t mode = 0;
  std::int64_t fileSystemType = 0;
  std::int64_t modificationSeconds = 0;
  std::int64_t modificationNanoseconds = 0;
  std::int64_t changeSeconds = 0;
  std::int64_t changeNanoseconds = 0;
  std::int64_t size = 0;
  std::uint32_t owner = 0;
};

// The whole file, read to its end, for paths of any length. A regular file that ends before the size
// it had when it was opened was cut short while it was read: that, or a file that cannot be opened or
// read, is a failure that leaves `text` as it was.
result_t ReadWholeFile(const string8_t& path, std::string& text) noexcept;
// The file opens for reading through the long-path walk (it may still fail to be read).
bool CanOpenForReading(const string8_t& path) noexcept;
// Up to `size` bytes from the start of the file (kWholeFile: its whole length by fstat).
result_t ReadFileContents(const string8_t& path, ByteVector& contents, std::uint64_t size);
result_t WriteAll(int descriptor, const ByteVector& bytes) noexcept;
result_t WriteAll(int descriptor, const void* bytes, std::size_t size) noexcept;
// Replaces the file through `path`.tmp (mode 0444 under the creation mask) as FileReplacement does;
// the temporary never stays.
result_t WriteFileContents(const string8_t& path, const ByteVector& bytes);

// A file replaced whole, for a path of any length: the new content goes to a temporary beside the file,
// in the directory the path resolves to, which is flushed to disk, closed and renamed over the file
// there. Until Commit the file keeps what it held, and the original is never removed first. An
// existing entry that is neither a regular file, a link nor a directory (a device, a fifo) cannot be
// replaced: it is written in place.
class FileReplacement {
 public:
  // Where a failure came: the path takes no output file, or the output could not be written.
  enum class Stage { Opening, Writing };

  FileReplacement() = default;
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // 0 or the errno's code. `mode` is that of a new file, under the creation mask. `suffix` names the
  // temporary `path` + suffix; null gives a fresh name beside the file. A caller's output follows a
  // symbolic link to the file it names, and an existing file must be writable by the caller and keeps
  // its mode and owner. Otherwise the entry at `path` itself is replaced, by a file of `mode`.
  enum class Target { Entry, CallersOutput };
  result_t Begin(const string8_t& path, mode_t mode, const char* suffix, Target target) noexcept;
  result_t Write(const void* bytes, std::size_t size) noexcept;
  result_t Commit() noexcept;
  Stage FailedAt() const noexcept { return stage_; }

 private:
  result_t ResolveTarget(const string8_t& path, bool followLinks, struct stat& existing,
                         bool& exists) noexcept;
  result_t CreateTemporary(mode_t mode, const char* suffix) noexcept;
  result_t TakeOverAttributes(const struct stat& existing) noexcept;
  result_t OpenInPlace() noexcept;
  result_t Fail(Stage stage, result_t result) noexcept;
  void Discard() noexcept;

  LongPathResolver target_;
  std::string name_;
  std::string temporary_;
  int descriptor_ = -1;
  bool inPlace_ = false;
  Stage stage_ = Stage::Opening;
};

result_t GetFileStatus(int descriptor, FileStatus& status) noexcept;
// As GetFileStatus, also filling the file-system type.
result_t GetFileStatusWithFileSystem(int descriptor, FileStatus& status) noexcept;

// 0 regular (and any unlisted type), 1 directory, 2 character device, 3 block device, 4 fifo,
// 5 symbolic link, 6 socket.
int GetFileKind(std::uint32_t mode) noexcept;

// The file type column of an application record from its format identifier.
vesk::types::FileType::Type GetAppFileType(const std::uint32_t& format) noexcept;

string8_t GetParentPath(const string8_t& path);
string8_t GetLastPathComponent(const string8_t& path);
// The path lies below the directory (not the directory itself), compared byte by byte.
bool IsInsideDirectory(const string8_t& directory, const string8_t& path);

// "<PATH IS TOO LONG> (device: D, inode: I)".
string8_t MakeLongPathText(std::uint64_t device, std::uint64_t inode);
bool IsLongPathText(const string8_t& text) noexcept;
bool IsLongPathText(const string16_t& text) noexcept;
const string8_t& LongPathMarker() noexcept;
const string16_t& LongPathMarker16() noexcept;

}  // namespace vesk::tools
