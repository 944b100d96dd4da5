// Entry point of the launcher, the product's supervisor: one command per run, every failure ending in
// exit code 1 after its text has been logged.
#include <sys/stat.h>

#include <exception>
#include <ios>
#include <optional>
#include <string>
#include <vector>

#include "supervisor/commands.h"
#include "supervisor/launcher.h"
#include "supervisor/log.h"

namespace {

using vesk::supervisor::Launcher;

// Without a launcher there is no log yet: the record goes to the caller's output, which may be an
// ordinary account's terminal, so it holds the reason alone and no dump of the exception.
void SetUp(std::optional<Launcher>& launcher) {
  try {
    launcher.emplace();
  } catch (const std::exception& failure) {
    vesk::supervisor::LogLine(failure.what());
  } catch (...) {
    vesk::supervisor::LogLine(vesk::supervisor::CurrentExceptionText());
  }
}

// Only a terminal that could not be written is said on the terminal; every other failure of a step
// is the log's alone.
int RunOneCommand(Launcher& launcher, int argc, char* argv[]) {
  try {
    return launcher.Run(std::vector<std::string>(argv, argv + argc));
  } catch (const std::ios_base::failure&) {
    if (launcher.TerminalFailed()) launcher.ReportOutputFailure();
    throw;
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace vesk::supervisor;
  int result = 1;
  ::umask(077);
  std::optional<Launcher> launcher;
  SetUp(launcher);
  if (launcher) {
    try {
      result = RunOneCommand(*launcher, argc, argv);
    } catch (...) {
      // Destroyed first: the terminal duplicates are closed, descriptors 1 and 2 stay on the log.
      launcher.reset();
      LogLine(CurrentExceptionText());
    }
  }
  LogBanner(Format("exit(%1%)", result), '<');
  return result;
}
