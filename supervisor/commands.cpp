// Running external programs without a shell, finding tools on the search path, and the shared text,
// file and exception helpers of the launcher.
#include "supervisor/commands.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <strings.h>
#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include <boost/exception/diagnostic_information.hpp>
#include <boost/filesystem/operations.hpp>
#include <boost/process/exception.hpp>

#include "quon/encoding/conversions.h"
#include "quon/exceptions/exceptions.h"
#include "supervisor/log.h"

extern char** environ;

namespace vesk::supervisor {
namespace {

constexpr std::size_t kBlockSize = 1024;

std::string JoinCommand(const std::vector<std::string>& arguments) {
  std::string text;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i != 0) text += ' ';
    text += arguments[i];
  }
  return text;
}

// An empty element would name the working directory: a root program must not run what lies there.
std::vector<std::string> SplitSearchPath(const char* value) {
  std::vector<std::string> directories;
  if (value == nullptr) return directories;
  std::string_view rest(value);
  for (;;) {
    const std::size_t colon = rest.find(':');
    if (colon != 0 && !rest.empty()) directories.emplace_back(rest.substr(0, colon));
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return directories;
}

bool IsExecutableFile(const Path& candidate) {
  boost::system::error_code error;
  const auto status = boost::filesystem::status(candidate, error);
  return !error && boost::filesystem::is_regular_file(status) && access(candidate.c_str(), X_OK) == 0;
}

// An empty path when no directory has it.
Path FindInDirectories(const std::vector<std::string>& directories, const std::string& name) {
  for (const std::string& directory : directories) {
    Path candidate(directory);
    candidate /= name;
    if (IsExecutableFile(candidate)) return candidate;
  }
  return {};
}

const char* FindSearchPathVariable() {
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    if (strncasecmp(*entry, "PATH=", 5) == 0) return *entry + 5;
  }
  return nullptr;
}

class Pipe {
 public:
  Pipe() {
    if (pipe2(ends_.data(), O_CLOEXEC) != 0) {
      throw boost::process::process_error(std::error_code(errno, std::system_category()), "pipe(2) failed");
    }
  }
  ~Pipe() {
    CloseRead();
    CloseWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;

  int Read() const { return ends_[0]; }
  int Write() const { return ends_[1]; }
  void CloseWrite() { Close(ends_[1]); }
  void CloseRead() { Close(ends_[0]); }

 private:
  static void Close(int& descriptor) {
    if (descriptor >= 0) close(descriptor);
    descriptor = -1;
  }

  std::array<int, 2> ends_{-1, -1};
};

// Starts the program; returns its process id, or the errno of a failed start as a negative number.
pid_t Spawn(const std::vector<std::string>& arguments, const Pipe* output) {
  Path program(arguments.front());
  if (arguments.front().find('/') == std::string::npos) {
    program = FindInDirectories(SplitSearchPath(getenv("PATH")), arguments.front());
    if (program.empty()) return -ENOENT;
  }
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
  posix_spawn_file_actions_init(&actions);
  posix_spawnattr_init(&attributes);
  if (output != nullptr) {
    posix_spawn_file_actions_adddup2(&actions, output->Write(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output->Write(), STDERR_FILENO);
  }
  sigset_t defaulted;
  sigemptyset(&defaulted);
  sigaddset(&defaulted, SIGCHLD);
  posix_spawnattr_setsigdefault(&attributes, &defaulted);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  pid_t pid = 0;
  const int error = posix_spawn(&pid, program.c_str(), &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : -error;
}

void CopyOutput(int descriptor, std::ostream& output) {
  std::array<char, kBlockSize> block{};
  for (;;) {
    const ssize_t count = read(descriptor, block.data(), block.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    output.write(block.data(), count);
  }
  output.flush();
}

// The wait status, or the negative errno of a failed wait.
int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -errno;
  }
  return status;
}

std::string SystemMessage(int error) { return std::system_category().message(error); }

std::string RenderException(std::exception_ptr exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const quon::Exception& error) {
    return quon::ConvertUtf16ToUtf8(error.GetDescription());
  } catch (const boost::exception& error) {
    return boost::diagnostic_information(error);
  }
}

}  // namespace

std::string VersionText(const Version& version) {
  return Format("%1%.%2%.%3%.%4%", version.major, version.minor, version.build, version.revision);
}

void CmdResult::Check() const {
  if (code != 0)
    VELT_LAUNCHER_THROW(std::runtime_error(Format("Cmd: %1% failed with exit code %2%", command, code)));
}

void CmdResult::LogIfFailed() const noexcept {
  if (code == 0) return;
  try {
    Log("Cmd: %1% failed with exit code %2%", command, code);
  } catch (...) {
    // Only a failed allocation gets here; the caller carries on either way.
  }
}

CmdResult RunCommand(const std::vector<std::string>& arguments, std::ostream* output) {
  CmdResult result{1, JoinCommand(arguments)};
  LogLine("Running " + result.command + " ...");
  Pipe pipe;
  if (arguments.empty()) {
    Log("Cmd: %1% failed. Reason: %2%", result.command, SystemMessage(ENOENT));
    return result;
  }
  const pid_t pid = Spawn(arguments, output != nullptr ? &pipe : nullptr);
  if (pid < 0) {
    Log("Cmd: %1% failed. Reason: %2%", result.command, SystemMessage(-pid));
    return result;
  }
  pipe.CloseWrite();
  if (output != nullptr) CopyOutput(pipe.Read(), *output);
  const int status = WaitFor(pid);
  if (status < 0) {
    Log("Cmd: %1% failed. Reason: %2%", result.command, SystemMessage(-status));
  } else if (WIFSIGNALED(status)) {
    Log("Cmd: %1% failed by signal %2%", result.command, WTERMSIG(status));
  } else {
    result.code = WEXITSTATUS(status);
  }
  return result;
}

Path ResolvePath(const char* name) {
  const Path found = FindInDirectories(SplitSearchPath(FindSearchPathVariable()), name);
  if (found.empty()) VELT_LAUNCHER_THROW(std::runtime_error(Format("%1% not found", name)));
  return found;
}

namespace detail {

bool IsSystemdLink(const Path& link) {
  return boost::filesystem::read_symlink(link).string().find("systemd") != std::string::npos;
}

}  // namespace detail

bool IsSystemd() {
  static const bool systemd = detail::IsSystemdLink("/proc/1/exe");
  return systemd;
}

std::string CurrentExceptionText(std::exception_ptr exception) {
  if (!exception) return "Unknown exception";
  try {
    return RenderException(exception);
  } catch (const std::exception& error) {
    return boost::diagnostic_information(error);
  } catch (...) {
    return "Unknown exception";
  }
}

std::string CurrentExceptionText() { return CurrentExceptionText(std::current_exception()); }

boost::system::error_code ReadFileText(const Path& file, std::string& text) {
  std::ifstream stream(file.string(), std::ios::in | std::ios::binary);
  if (!stream) return boost::system::error_code(errno, boost::system::system_category());
  text.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  return {};
}

boost::system::error_code GetProcessExecutable(pid_t pid, Path& executable) {
  boost::system::error_code error;
  executable = boost::filesystem::read_symlink(Format("/proc/%1%/exe", pid), error);
  if (error) executable.clear();
  return error;
}

bool IsPathUnder(const Path& path, const Path& base) {
  auto element = path.begin();
  for (auto baseElement = base.begin(); baseElement != base.end(); ++baseElement, ++element) {
    if (element == path.end()) return false;
    if (*baseElement == "." && std::next(baseElement) == base.end()) return true;
    if (*element != *baseElement) return false;
  }
  return true;
}

std::string ReplaceProductName(std::string_view text, std::string_view search, std::string_view replacement) {
  if (search.empty()) return std::string(text);
  std::string result;
  std::size_t start = 0;
  for (std::size_t found = text.find(search); found != std::string_view::npos;
       found = text.find(search, start)) {
    result.append(text.substr(start, found - start)).append(replacement);
    start = found + search.size();
  }
  return result.append(text.substr(start));
}

std::string UnescapeNewlines(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
      result += '\n';
      ++i;
    } else {
      result += text[i];
    }
  }
  return result;
}

std::string QuoteShellArgument(std::string_view text) {
  std::string result = "'";
  for (const char c : text) {
    if (c == '\'') {
      result += "'\\''";
    } else {
      result += c;
    }
  }
  return result + "'";
}

}  // namespace vesk::supervisor
