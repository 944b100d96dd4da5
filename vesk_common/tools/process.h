// Facts about the running process: its locale, its executable, its id in file name prefixes, root
// and the raw monotonic clock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "quon/base/result.h"
#include "quon/strings/string.h"

namespace vesk::tools {

// Switches the C library locale to `name` ("C" when null or empty) and sets LC_ALL to it.
// 0x8000004b when the current locale cannot be kept or the switch fails; the old locale then stays.
result_t SetProcessLocale(const char* name) noexcept;

// `name` with its codeset as the C library's locale files are named: letters in lower case, digits,
// nothing else, "iso" before a codeset of digits only ("C.UTF-8" gives "C.utf8").
std::string NormalisedLocaleName(const std::string& name);

// The path of the running executable; throws std::runtime_error "cannot read /proc/self/exe" when
// the link cannot be read or does not fit.
quon::types::string8_t GetSelfExecutablePath();

// `text`, ".", the process id in decimal, ".": "velt-control.4242." for process 4242.
std::string MakePidPrefix(const std::string& text);

// The prefix of a program's log file names; the same form as MakePidPrefix.
inline std::string MakeLogFilePrefix(const std::string& programName) { return MakePidPrefix(programName); }

// The effective user is root.
bool IsRoot() noexcept;

// CLOCK_MONOTONIC_RAW; 0 when the clock cannot be read.
std::int64_t GetMonotonicRawNanoseconds() noexcept;
std::int64_t GetMonotonicRawSeconds() noexcept;

namespace detail {

// The target of the symbolic link `path` read into a buffer of `bufferSize` bytes; a target that fills
// the whole buffer may have been cut, so it fails like an unreadable link.
quon::types::string8_t ReadLinkTarget(const char* path, std::size_t bufferSize);

}  // namespace detail

}  // namespace vesk::tools
