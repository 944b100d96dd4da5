// Parses the sandbox runner's command line.
#include "tests/sandbox/options.h"

#include <stdexcept>
#include <string_view>

namespace sandbox {

// Turns the command line into an Options value in one walk from left to right. ParseOptions takes
// an option word from ArgumentReader and then pulls the values that option needs from the same
// reader, so both steps share one position. Malformed input ends in std::runtime_error; paths are
// checked for their form only, not for existence.
const char* const kUsage =
    "usage: velt-sandbox [--init systemd|sysv] [--tools PROGRAM] [--scenario FILE]...\n"
    "                    [--copy HOST_FILE PATH]... [--install BUILD_DIR]... [--writable DIR]...\n"
    "                    [--keep DIR]... [--golden DIR]...\n"
    "                    [--env NAME=VALUE]... -- COMMAND [ARG]...\n";

namespace {

class ArgumentReader {
 public:
  ArgumentReader(int argc, char** argv) : argc_(argc), argv_(argv) {}

  bool Done() const { return index_ >= argc_; }
  // Has no end check of its own, so call it only while Done() is false.
  std::string_view Next() { return argv_[index_++]; }

  std::string Value(std::string_view option) {
    if (Done()) throw std::runtime_error("missing value for " + std::string(option));
    // The next word is taken as it stands, even if it looks like an option: `--tools --init` sets
    // the tool program to "--init".
    return argv_[index_++];
  }

  std::vector<std::string> Rest() {
    std::vector<std::string> rest;
    while (!Done()) rest.emplace_back(argv_[index_++]);
    return rest;
  }

 private:
  int argc_;
  char** argv_;
  // Starts at 1 to pass over the program name in argv[0].
  int index_ = 1;
};

InitSystem ParseInit(const std::string& name) {
  if (name == "systemd") return InitSystem::Systemd;
  if (name == "sysv") return InitSystem::SysV;
  throw std::runtime_error("unknown init system: " + name);
}

void RequireAbsolute(const std::string& path, std::string_view option) {
  if (path.empty() || path.front() != '/')
    throw std::runtime_error(std::string(option) + " needs an absolute path: " + path);
}

}  // namespace

Options ParseOptions(int argc, char** argv) {
  Options options;
  ArgumentReader reader(argc, argv);
  while (!reader.Done()) {
    const std::string_view option = reader.Next();
    if (option == "--") {
      // Takes all remaining words, so anything after `--` belongs to the command, and the loop
      // ends.
      options.command = reader.Rest();
    } else if (option == "--init") {
      options.init = ParseInit(reader.Value(option));
    } else if (option == "--tools") {
      options.toolProgram = reader.Value(option);
    } else if (option == "--scenario") {
      options.scenarios.push_back(reader.Value(option));
    } else if (option == "--copy") {
      // Separate statements fix the reading order; as arguments of one call, the two reads could
      // run in either order.
      std::string from = reader.Value(option);
      std::string to = reader.Value(option);
      RequireAbsolute(to, option);
      options.copies.emplace_back(std::move(from), std::move(to));
    } else if (option == "--install") {
      options.installs.push_back(reader.Value(option));
    } else if (option == "--writable") {
      options.writable.push_back(reader.Value(option));
      RequireAbsolute(options.writable.back(), option);
    } else if (option == "--golden") {
      options.golden.push_back(reader.Value(option));
      RequireAbsolute(options.golden.back(), option);
    } else if (option == "--keep") {
      options.keep.push_back(reader.Value(option));
      RequireAbsolute(options.keep.back(), option);
    } else if (option == "--env") {
      options.environment.push_back(reader.Value(option));
      if (options.environment.back().find('=') == std::string::npos)
        throw std::runtime_error("--env needs NAME=VALUE");
    } else {
      throw std::runtime_error("unknown option: " + std::string(option));
    }
  }
  // Covers both a missing `--` and one with nothing after it.
  if (options.command.empty()) throw std::runtime_error("no command given");
  return options;
}

}  // namespace sandbox
