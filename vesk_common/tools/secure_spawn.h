// Running a helper program as a child with a fixed search path, a filtered environment, controlled
// standard streams and no other inherited descriptor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quon/base/result.h"
#include "quon/strings/string.h"

namespace vesk::tools {

using quon::types::string8_t;

struct SecureSpawnRequest {
  const char* path = nullptr;  // a name without '/' is looked up in the fixed search path
  const char* const* argv = nullptr;
  std::int32_t uid = 0;
  std::int32_t gid = 0;
  bool stderrFollowsStdout = false;
  bool passStdout = false;
  const string8_t* input = nullptr;
  string8_t* output = nullptr;
  int childStdin = -1;
  int childStdout = -1;
  const char* const* environment = nullptr;
};

// The child environment: the fixed PATH, then the caller's locale, time-zone and terminal variables as
// they were at the first call, then a null pointer. Built once and kept until exit.
const char* const* SecureSpawnEnvironment();

// Runs one child to its end. 0 for exit status 0; eFail for another status, a signal or a program that
// could not be executed; the errno's code when a pipe, the child or the wait fails.
result_t SecureSpawnRun(SecureSpawnRequest& request) noexcept;

// Program argv[0]; input from `input`; output to the caller's stdout when `passStdout`, else discarded.
result_t SecureSpawn(const char* const* argv, const string8_t& input, bool passStdout) noexcept;
// All standard streams on the null device.
result_t SecureSpawn(const char* path, const char* const* argv) noexcept;
// As above, running as `uid` and `gid` (0 leaves either unchanged).
result_t SecureSpawn(const char* path, const char* const* argv, std::int32_t uid, std::int32_t gid) noexcept;
// Standard output collected into `output`; standard error with it when `stderrFollowsStdout`.
result_t SecureSpawn(const char* path, const char* const* argv, string8_t& output,
                     bool stderrFollowsStdout) noexcept;
result_t SecureSpawn(const char* path, const char* const* argv, const string8_t& input, string8_t& output,
                     bool stderrFollowsStdout) noexcept;

namespace detail {

// The program to execute: a path with '/' as it is, a name looked up in the fixed search path (a
// regular executable file), empty when there is none.
std::string ResolveProgram(const char* path);

// The entries of `environment` passed on to children, after the fixed PATH, with the closing null.
std::vector<const char*> FilterSpawnEnvironment(const char* const* environment);

}  // namespace detail

}  // namespace vesk::tools
