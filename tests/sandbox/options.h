// Command line of the sandbox runner: what to place inside the sandbox and what to run there.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace sandbox {

// Process 1 of the sandbox is a copy of the runner placed where the chosen init system keeps its
// binary, so programs that look at /proc/1/exe see the kind of host they expect.
enum class InitSystem { Systemd, SysV };

struct Options {
  InitSystem init = InitSystem::Systemd;
  std::string toolProgram;                                  // multi-call stand-in of the system tools
  std::vector<std::string> scenarios;                       // joined in order; the first matching rule wins
  std::vector<std::pair<std::string, std::string>> copies;  // host file -> path inside
  std::vector<std::string> installs;                        // build trees to install with cmake --install
  std::vector<std::string> writable;                        // host directories that stay writable
  std::vector<std::string> keep;                            // host directories that stay visible (read-only)
  std::vector<std::string> golden;                          // writable only while golden files are rewritten
  std::vector<std::string> environment;                     // NAME=VALUE added to the command's environment
  std::vector<std::string> command;
};

// Throws std::runtime_error with a usage message on a malformed command line.
Options ParseOptions(int argc, char** argv);

extern const char* const kUsage;

}  // namespace sandbox
