// Running a helper program as a child with controlled environment, streams and identity.
#include "vesk_common/tools/secure_spawn.h"

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <string_view>

#include "quon/result/codes.h"
#include "quon/result/result_codes.h"
#include "vesk_common/tools/raw_fork.h"

extern char** environ;

namespace vesk::tools {

namespace {

constexpr const char* kFixedPath = "PATH=/usr/sbin:/usr/bin:/bin:/sbin";
constexpr std::string_view kPassedNames[] = {
    "LANG=",        "TZ=",          "LC_ALL=",     "LC_COLLATE=", "LC_CTYPE=",
    "LC_MESSAGES=", "LC_MONETARY=", "LC_NUMERIC=", "LC_TIME=",    "TERM="};
constexpr rlim_t kDescriptorLimitFallback = 10240;
constexpr std::size_t kReadChunk = 4096;

bool IsPassedEntry(const char* entry) {
  const char* equals = std::strchr(entry, '=');
  if (equals == nullptr) return false;
  const std::string_view name(entry, static_cast<std::size_t>(equals - entry) + 1);
  for (std::string_view passed : kPassedNames)
    if (name == passed) return true;
  return false;
}

void CloseDescriptor(int& fd) noexcept {
  if (fd < 0) return;
  close(fd);
  fd = -1;
}

int OpenNullDevice(int flags) noexcept { return open("/dev/null", flags); }

// Every descriptor from 3 up is closed: close_range where the kernel has it, else the descriptors
// listed in /proc/self/fd (read with the raw system call: no allocation), else each one below the limit.
void CloseInheritedDescriptors() noexcept {
  if (syscall(SYS_close_range, 3u, ~0u, 0u) == 0) return;
  const int listing = open("/proc/self/fd", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing >= 0) {
    alignas(dirent64) char entries[4096];
    bool complete = false;
    for (;;) {
      const long got = syscall(SYS_getdents64, listing, entries, sizeof entries);
      if (got <= 0) {
        complete = got == 0;
        break;
      }
      for (long at = 0; at < got;) {
        const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
        at += entry->d_reclen;
        int fd = 0;
        const char* digit = entry->d_name;
        for (; *digit >= '0' && *digit <= '9'; ++digit) fd = fd * 10 + (*digit - '0');
        if (*digit == '\0' && digit != entry->d_name && fd >= 3 && fd != listing) close(fd);
      }
    }
    close(listing);
    if (complete) return;
  }
  rlimit limit{};
  rlim_t end = kDescriptorLimitFallback;
  if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_max != RLIM_INFINITY) end = limit.rlim_max;
  for (rlim_t fd = 3; fd < end; ++fd) close(static_cast<int>(fd));
}

// Supplementary groups go first (root's would otherwise stay with the new user), then the group, then
// the user; each step is checked, and a step that did not take ends the child.
bool SwitchIdentity(std::int32_t uid, std::int32_t gid) noexcept {
  if (uid == 0 && gid == 0) return true;
  if (setgroups(0, nullptr) != 0) return false;
  if (gid != 0) {
    const auto group = static_cast<gid_t>(gid);
    if (setgid(group) != 0 || getgid() != group || getegid() != group) return false;
  }
  if (uid != 0) {
    const auto user = static_cast<uid_t>(uid);
    if (setuid(user) != 0 || getuid() != user || geteuid() != user) return false;
    // A real switch away from root cannot be undone.
    if (setuid(0) == 0) return false;
  }
  return true;
}

// Runs in the child between clone and exec, so only async-signal-safe calls: opening, duplicating and
// closing descriptors, identity changes and execve of the path the parent resolved.
[[noreturn]] void RunChild(const SecureSpawnRequest& request, const char* program) noexcept {
  int in = request.childStdin;
  int out = request.childStdout;
  int err;
  if (!request.stderrFollowsStdout) {
    err = OpenNullDevice(O_WRONLY);
    if (out < 0) out = OpenNullDevice(O_WRONLY);
  } else {
    if (out < 0) out = OpenNullDevice(O_WRONLY);
    err = out;
  }
  if (in < 0) in = OpenNullDevice(O_RDONLY);
  if (in < 0 || out < 0 || err < 0) _exit(1);
  if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(1);
  if (!SwitchIdentity(request.uid, request.gid)) _exit(1);
  CloseInheritedDescriptors();
  execve(program, const_cast<char* const*>(request.argv), const_cast<char* const*>(request.environment));
  _exit(1);
}

bool SetNonBlocking(int fd) noexcept {
  const int flags = fcntl(fd, F_GETFL);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

// A write to a pipe whose reader has gone raises SIGPIPE for the writing thread. While feeding the
// child the signal is held blocked and a SIGPIPE raised meanwhile is taken out of the pending set.
class SigPipeGuard {
 public:
  SigPipeGuard() noexcept {
    sigemptyset(&set_);
    sigaddset(&set_, SIGPIPE);
    sigset_t pending;
    sigemptyset(&pending);
    wasPending_ = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &set_, &previous_);
  }
  ~SigPipeGuard() {
    if (!wasPending_) {
      const timespec zero{};
      const int saved = errno;
      while (sigtimedwait(&set_, nullptr, &zero) == SIGPIPE) {
      }
      errno = saved;
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigPipeGuard(const SigPipeGuard&) = delete;
  SigPipeGuard& operator=(const SigPipeGuard&) = delete;

 private:
  sigset_t set_;
  sigset_t previous_;
  bool wasPending_ = false;
};

enum class Feed { Progress, Failed };

Feed WriteInput(int& inFd, const string8_t& input, std::size_t& written) noexcept {
  while (written < input.size()) {
    const ssize_t n = write(inFd, input.data() + written, static_cast<std::size_t>(input.size() - written));
    if (n >= 0) {
      written += static_cast<std::size_t>(n);
      break;
    }
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return Feed::Progress;
    return Feed::Failed;
  }
  if (written >= input.size()) CloseDescriptor(inFd);
  return Feed::Progress;
}

// Reads what is available; false when the output string could not grow. The end is closed at the end
// of the output or on a read error.
bool ReadOutput(int& outFd, string8_t& output) noexcept {
  char chunk[kReadChunk];
  for (;;) {
    const ssize_t n = read(outFd, chunk, sizeof chunk);
    if (n > 0) {
      try {
        output.append(chunk, static_cast<string8_t::size_type>(n));
      } catch (...) {
        return false;
      }
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
    CloseDescriptor(outFd);
    return true;
  }
}

// Feeds the input and collects the output until both ends are done. An input the child does not take
// closes only the input end: what the child writes is still read to its end.
result_t Exchange(int& inFd, int& outFd, const SecureSpawnRequest& request) noexcept {
  SigPipeGuard guard;
  std::size_t written = 0;
  constexpr short kEnded = POLLERR | POLLHUP | POLLNVAL;
  while (inFd >= 0 || outFd >= 0) {
    pollfd fds[2] = {{inFd, POLLOUT, 0}, {outFd, POLLIN, 0}};
    int ready;
    do {
      ready = poll(fds, 2, -1);
    } while (ready < 0 && errno == EINTR);
    if (ready < 0) return quon::ErrnoToResultCode(errno);
    if (fds[0].fd >= 0) {
      if ((fds[0].revents & POLLOUT) != 0) {
        if (WriteInput(inFd, *request.input, written) == Feed::Failed) CloseDescriptor(inFd);
      } else if ((fds[0].revents & kEnded) != 0) {
        CloseDescriptor(inFd);
      }
    }
    if (fds[1].fd >= 0 && (fds[1].revents & (POLLIN | kEnded)) != 0 && !ReadOutput(outFd, *request.output))
      return quon::errOutOfMemory;
  }
  return quon::sOk;
}

result_t WaitForChild(pid_t child) noexcept {
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  if (waited < 0) return quon::ErrnoToResultCode(errno);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? quon::sOk : quon::eFail;
}

result_t SpawnWithEnvironment(SecureSpawnRequest& request) noexcept {
  try {
    if (request.environment == nullptr) request.environment = SecureSpawnEnvironment();
  } catch (...) {
    return quon::errOutOfMemory;
  }
  return SecureSpawnRun(request);
}

result_t SpawnCollecting(const char* path, const char* const* argv, const string8_t* input, string8_t& output,
                         bool stderrFollowsStdout) noexcept {
  SecureSpawnRequest request;
  request.path = path;
  request.argv = argv;
  request.stderrFollowsStdout = stderrFollowsStdout;
  request.input = input;
  request.output = &output;
  return SpawnWithEnvironment(request);
}

}  // namespace

namespace detail {

std::string ResolveProgram(const char* path) {
  if (path == nullptr || *path == '\0') return {};
  if (std::strchr(path, '/') != nullptr) return path;
  std::string_view directories(kFixedPath + std::strlen("PATH="));
  while (!directories.empty()) {
    const std::size_t colon = directories.find(':');
    std::string candidate(directories.substr(0, colon));
    candidate += '/';
    candidate += path;
    struct stat status {};
    if (stat(candidate.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
        access(candidate.c_str(), X_OK) == 0)
      return candidate;
    directories.remove_prefix(colon == std::string_view::npos ? directories.size() : colon + 1);
  }
  return {};
}

std::vector<const char*> FilterSpawnEnvironment(const char* const* environment) {
  std::vector<const char*> entries{kFixedPath};
  for (const char* const* entry = environment; entry != nullptr && *entry != nullptr; ++entry)
    if (IsPassedEntry(*entry)) entries.push_back(*entry);
  entries.push_back(nullptr);
  return entries;
}

}  // namespace detail

const char* const* SecureSpawnEnvironment() {
  static const std::vector<const char*> environment = detail::FilterSpawnEnvironment(environ);
  return environment.data();
}

result_t SecureSpawnRun(SecureSpawnRequest& request) noexcept {
  // Looked up here, in the fixed search path: the child may not allocate. A program found nowhere
  // ends as a child that could not run it would.
  std::string program;
  try {
    program = detail::ResolveProgram(request.path);
    if (request.environment == nullptr) request.environment = SecureSpawnEnvironment();
  } catch (...) {
    return quon::errOutOfMemory;
  }
  if (program.empty()) return quon::eFail;
  int outRead = -1;
  int inWrite = -1;
  int pipeEnds[2];
  if (request.output != nullptr) {
    if (pipe(pipeEnds) != 0) return quon::ErrnoToResultCode(errno);
    outRead = pipeEnds[0];
    request.childStdout = pipeEnds[1];
  } else if (request.passStdout) {
    request.childStdout = 1;
  }
  if (request.input != nullptr) {
    if (pipe(pipeEnds) != 0) {
      const int error = errno;
      CloseDescriptor(outRead);
      if (request.output != nullptr) CloseDescriptor(request.childStdout);
      return quon::ErrnoToResultCode(error);
    }
    request.childStdin = pipeEnds[0];
    inWrite = pipeEnds[1];
  }
  const pid_t child = RawFork();
  if (child == 0) RunChild(request, program.c_str());
  const int forkError = errno;
  if (request.output != nullptr) CloseDescriptor(request.childStdout);
  if (request.input != nullptr) CloseDescriptor(request.childStdin);
  if (child < 0) {
    CloseDescriptor(outRead);
    CloseDescriptor(inWrite);
    return quon::ErrnoToResultCode(forkError);
  }
  if (outRead >= 0) SetNonBlocking(outRead);
  if (inWrite >= 0) SetNonBlocking(inWrite);
  const result_t exchanged = Exchange(inWrite, outRead, request);
  CloseDescriptor(outRead);
  CloseDescriptor(inWrite);
  const result_t waited = WaitForChild(child);
  return quon::Failed(exchanged) ? exchanged : waited;
}

result_t SecureSpawn(const char* const* argv, const string8_t& input, bool passStdout) noexcept {
  SecureSpawnRequest request;
  request.path = argv != nullptr ? argv[0] : nullptr;
  request.argv = argv;
  request.passStdout = passStdout;
  request.input = &input;
  return SpawnWithEnvironment(request);
}

result_t SecureSpawn(const char* path, const char* const* argv) noexcept {
  return SecureSpawn(path, argv, 0, 0);
}

result_t SecureSpawn(const char* path, const char* const* argv, std::int32_t uid, std::int32_t gid) noexcept {
  SecureSpawnRequest request;
  request.path = path;
  request.argv = argv;
  request.uid = uid;
  request.gid = gid;
  return SpawnWithEnvironment(request);
}

result_t SecureSpawn(const char* path, const char* const* argv, string8_t& output,
                     bool stderrFollowsStdout) noexcept {
  return SpawnCollecting(path, argv, nullptr, output, stderrFollowsStdout);
}

result_t SecureSpawn(const char* path, const char* const* argv, const string8_t& input, string8_t& output,
                     bool stderrFollowsStdout) noexcept {
  return SpawnCollecting(path, argv, &input, output, stderrFollowsStdout);
}

}  // namespace vesk::tools
