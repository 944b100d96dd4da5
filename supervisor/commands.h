// Running external programs with one uniform outcome, finding tools on the search path, and the small
// text, file and exception helpers that the launcher's commands share.
#pragma once

#include <sys/types.h>

#include <compare>
#include <cstdint>
#include <exception>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <boost/current_function.hpp>
#include <boost/exception/exception.hpp>
#include <boost/exception/info.hpp>
#include <boost/system/error_code.hpp>

#include "supervisor/product_paths.h"

// Throws a standard exception that also is a boost::exception carrying the throwing function's
// signature and the source file (deliberately no line).
#define VELT_LAUNCHER_THROW(exception)        \
  throw ::boost::enable_error_info(exception) \
      << ::boost::throw_function(BOOST_CURRENT_FUNCTION) << ::boost::throw_file(__FILE__)

namespace vesk::supervisor {

// A dotted product version, compared number by number from the first.
struct Version {
  std::int32_t major = 0;
  std::int32_t minor = 0;
  std::int32_t build = 0;
  std::int32_t revision = 0;

  friend auto operator<=>(const Version&, const Version&) = default;
};

// "%1%.%2%.%3%.%4%", most significant first.
std::string VersionText(const Version& version);

// The outcome of one program run: its exit status, or 1 when it could not run or died by a signal.
struct CmdResult {
  std::int32_t code = 0;
  std::string command;

  // Throws std::runtime_error "Cmd: <command> failed with exit code <code>" unless the code is 0.
  void Check() const;
  // Logs the same text instead of throwing; never throws.
  void LogIfFailed() const noexcept;
};

// Runs arguments[0] (a path when it holds '/', else searched on PATH as ResolvePath searches) with the rest
// as its arguments, no shell involved, and waits for it. With `output`, the program's stdout and stderr go
// there; without, they stay on the launcher's own (the log). Logs "Running <command> ...".
CmdResult RunCommand(const std::vector<std::string>& arguments, std::ostream* output);

namespace detail {
inline std::string CommandArgument(const char* text) { return text; }
inline std::string CommandArgument(const std::string& text) { return text; }
inline std::string CommandArgument(std::string_view text) { return std::string(text); }
inline std::string CommandArgument(const Path& path) { return path.string(); }
}  // namespace detail

// Every argument (literal, C string, string or Path) becomes one element of the argument list.
template <typename... Arguments>
CmdResult RunCommand(std::ostream* output, const Arguments&... arguments) {
  return RunCommand(std::vector<std::string>{detail::CommandArgument(arguments)...}, output);
}

// The first regular, executable file `name` in the PATH directories (empty elements skipped); throws
// std::runtime_error "<name> not found".
Path ResolvePath(const char* name);

// Whether process 1 runs systemd; read once per process (a failed read throws and is retried later).
bool IsSystemd();

namespace detail {
// Whether the target of `link` names systemd; throws boost::filesystem::filesystem_error.
bool IsSystemdLink(const Path& link);
}  // namespace detail

// Describes an exception for the log; never throws except for lack of memory.
std::string CurrentExceptionText(std::exception_ptr exception);
std::string CurrentExceptionText();

// Reads the whole file; on failure the text is left unchanged and the errno is returned.
boost::system::error_code ReadFileText(const Path& file, std::string& text);

// The target of /proc/<pid>/exe (empty on failure) and the error of reading it.
boost::system::error_code GetProcessExecutable(pid_t pid, Path& executable);

// Whether `base` is a leading part of `path`, element by element; a base with a trailing '/' matches
// only what lies below it.
bool IsPathUnder(const Path& path, const Path& base);

// Every non-overlapping occurrence of `search` replaced, scanning left to right.
std::string ReplaceProductName(std::string_view text, std::string_view search, std::string_view replacement);

// Each backslash followed by 'n' becomes a newline.
std::string UnescapeNewlines(std::string_view text);

// The text as one single-quoted shell word.
std::string QuoteShellArgument(std::string_view text);

}  // namespace vesk::supervisor
