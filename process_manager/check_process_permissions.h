// Whether a process is safe from tampering by ordinary users: every file mapped into it, and every
// directory above each one, belongs to root and is writable by nobody else.
#pragma once

#include <string>

#include <sys/types.h>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"

namespace vesk::process_manager {

// 0 when every mapped file passes; 0x80000066 with the offending (normalised) path in `path` when one
// does not; another failure, `path` untouched, when the process file system parser or the maps of
// `pid` cannot be had.
result_t CheckProcessPermissionsByPid(quon::IServiceLocator* locator, pid_t pid, std::string& path);

namespace detail {

// Lexical normalisation: no empty or '.' components, '..' applied, no trailing '/'.
std::string NormalisePath(const std::string& path);

// Walks from `path` (a regular file) up to '/'; false with `path` cut to the offender on refusal.
bool PathIsRootOnly(std::string& path);

}  // namespace detail

}  // namespace vesk::process_manager
