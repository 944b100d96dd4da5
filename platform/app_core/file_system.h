// Small file helpers of the platform: directory creation, whole writes and reads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace app_core::platform {

// Creates the missing directories of `path` (mode 0700 before the umask); true when it is a directory.
bool CreateDirectories(const std::string& path);

// Writes every byte, retrying after interruptions and short writes.
bool WriteAll(int fd, const char* data, std::size_t length);

// The whole contents of a file, or nothing when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

}  // namespace app_core::platform
