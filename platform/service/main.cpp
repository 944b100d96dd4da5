// velt-starter: the stand-in product service. Serves the control socket as root, keeps its state under
// the product's private data directory and ends on SIGTERM or SIGINT.
#include <signal.h>
#include <sys/stat.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/service/scenario.h"
#include "platform/service/service.h"

namespace {

constexpr int kBadUsage = 2;
constexpr int kFailed = 1;

struct CommandLine {
  std::string scenario;
};

// The launcher may pass "--trace-level LEVEL" and "--import-settings"; this service has no use for them.
bool ParseCommandLine(const std::vector<std::string>& arguments, CommandLine& line) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if ((argument == "--scenario" || argument == "--trace-level") && i + 1 < arguments.size()) {
      if (argument == "--scenario") line.scenario = arguments[i + 1];
      ++i;
    } else if (argument != "--import-settings") {
      std::fprintf(stderr, "velt-starter: unexpected argument '%s'\n", argument.c_str());
      return false;
    }
  }
  return true;
}

bool MakePrivateDirectory(const std::string& path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error || ::chmod(path.c_str(), 0700) != 0) {
    std::fprintf(stderr, "velt-starter: cannot make %s\n", path.c_str());
    return false;
  }
  return true;
}

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

int Run(service::ServiceOptions options) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(options.socketPath).parent_path(), ignored);
  if (!MakePrivateDirectory(options.stateDirectory)) return kFailed;
  std::optional<service::Service> started;
  try {
    started.emplace(std::move(options));
  } catch (const service::store::StoreError& error) {
    std::fprintf(stderr, "velt-starter: %s\n", error.what());
    return kFailed;
  }
  service::Service& running = *started;
  const result_t listening = running.Listen();
  if (QUON_FAILED(listening)) {
    std::fprintf(stderr, "velt-starter: cannot listen on %s (0x%08x)\n", vesk::layout::kControlSocket,
                 static_cast<unsigned>(listening));
    return kFailed;
  }
  const sigset_t signals = StopSignals();
  int taken = 0;
  sigwait(&signals, &taken);
  running.Stop();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  // Task names and event texts travel as UTF-8, whatever locale the watchdog hands down.
  std::setlocale(LC_ALL, "C.UTF-8");
  CommandLine line;
  if (!ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), line)) return kBadUsage;
  // Before any thread exists, so that every thread inherits the mask and only sigwait takes them.
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  signal(SIGPIPE, SIG_IGN);

  service::ServiceOptions options;
  try {
    if (!line.scenario.empty()) options.scenario = service::LoadScenario(line.scenario);
  } catch (const service::ScenarioError& error) {
    std::fprintf(stderr, "velt-starter: %s\n", error.what());
    return kBadUsage;
  }
  return Run(std::move(options));
}
