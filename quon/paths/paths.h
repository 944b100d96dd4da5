// UTF-16 path texts (current directory, absolute and lexically normal forms, joining) and the status of
// a path of any length without following its final symbolic link.
#pragma once

#include <sys/stat.h>

#include "quon/base/result.h"
#include "quon/strings/string.h"

namespace quon {

// The current directory, decoded as strict UTF-8; on failure `destination` is not changed.
result_t GetCurrentDirectory(types::string16_t& destination) noexcept;

// Puts the current directory in front of a relative path and normalises the result in place.
// errInvalidPathName for an empty path; failures of GetCurrentDirectory leave the path unchanged.
// Growth failures while inserting the current directory are the string's exceptions.
result_t MakeAbsolutePath(types::string16_t& path);

// Lexical normalisation inside the string's own buffer: drops empty and "." components, resolves ".."
// against the preceding component (above the root it vanishes, in a relative path it is kept), and leaves
// no trailing "/". An empty path stays empty.
void NormalizePath(types::string16_t& path) noexcept;

// `first` and `second` with one "/" between them unless `first` is empty or already ends with one;
// `second` is appended unchanged.
types::string16_t JoinPath(const types::string16_t& first, const types::string16_t& second);

// lstat for paths of any length: a path longer than 4095 bytes is opened directory piece by piece.
// errInvalidArgument for a null path; errno values become result codes.
result_t LStatLongPath(const char* path, struct stat& status) noexcept;

}  // namespace quon
