// Whole-file reading and replacement, file status, path texts and the placeholder for a path too long
// to show, built on the long-path calls.
#pragma once

#include <cstdint>

#include "quon/base/result.h"
#include "quon/containers/vector.h"
#include "quon/strings/string.h"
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

// Up to `size` bytes from the start of the file (kWholeFile: its whole length by fstat).
result_t ReadFileContents(const string8_t& path, ByteVector& contents, std::uint64_t size);
result_t WriteAll(int descriptor, const ByteVector& bytes) noexcept;
// Replaces the file through `path`.tmp (mode 0444 under the creation mask); the temporary never stays.
result_t WriteFileContents(const string8_t& path, const ByteVector& bytes);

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
