// File system calls for paths of any length: paths of 4096 bytes or more, or relative to a directory
// other than the current one, are walked directory by directory with openat.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>

#include "quon/base/result.h"
#include "quon/strings/string.h"

namespace vesk::tools {

using quon::types::string16_t;
using quon::types::string8_t;

// Turns a path of any length into a directory descriptor and a name shorter than 4096 bytes.
class LongPathResolver {
 public:
  LongPathResolver() noexcept = default;
  ~LongPathResolver() { Release(); }
  LongPathResolver(const LongPathResolver&) = delete;
  LongPathResolver& operator=(const LongPathResolver&) = delete;

  // 0, errOutOfMemory when the buffer cannot be had, errFileNotFound for a 4096-byte window without
  // '/', or the errno's code of a failed directory open.
  result_t Resolve(const char* text, std::size_t length) noexcept;

  const char* Name() const noexcept { return buffer_ != nullptr ? buffer_ : name_; }
  int Directory() const noexcept { return directory_; }
  void Release() noexcept;

 private:
  const char* name_ = nullptr;
  char* buffer_ = nullptr;
  int directory_ = -1;
};

// Each returns what its system call returns (-1 with errno on failure) unless stated otherwise.
int LStatPath(int directory, const string8_t& path, struct stat& status) noexcept;
int LStatPath(const string8_t& path, struct stat& status) noexcept;
int StatPath(int directory, const string8_t& path, struct stat& status) noexcept;
int StatPath(const string8_t& path, struct stat& status) noexcept;
int OpenPath(int directory, const string8_t& path, int flags, mode_t mode = 0) noexcept;
int OpenPath(const string8_t& path, int flags, mode_t mode = 0) noexcept;
int OpenDirectory(int directory, const string8_t& path) noexcept;
int OpenDirectory(const string8_t& path) noexcept;
ssize_t LGetXattrPath(int directory, const string8_t& path, const char* name, void* buffer,
                      std::size_t size) noexcept;
ssize_t LGetXattrPath(const string8_t& path, const char* name, void* buffer, std::size_t size) noexcept;

// 0 on success; the errno's result code for the plain call, -1 with errno for the walked one.
int RemovePath(int directory, const string8_t& path) noexcept;
int RemovePath(const string8_t& path) noexcept;

// Write and search access to the parent of the path; 0 or -1 with errno.
int CanWriteParentDirectory(int directory, const string8_t& path) noexcept;
int CanWriteParentDirectory(const string8_t& path) noexcept;

// 0 when the path lies on proc, usbdevfs or sysfs, 1 otherwise, the errno's code when it cannot be asked.
result_t IsPseudoFileSystem(int directory, const string8_t& path) noexcept;
result_t IsPseudoFileSystem(const string8_t& path) noexcept;
result_t IsPseudoFileSystem(const string16_t& path);

// The target of a symbolic link (no walk, at most 4096 bytes); 0 or the errno's code.
result_t ReadSymlink(const string8_t& path, string8_t& target);

}  // namespace vesk::tools
