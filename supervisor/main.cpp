// Entry point of the launcher, the product's supervisor: one command per run, every failure ending in
// exit code 1 after its text has been logged.
#include <sys/stat.h>

#include <exception>
#include <ios>
#include <string>
#include <vector>

#include "supervisor/commands.h"
#include "supervisor/launcher.h"
#include "supervisor/log.h"

int main(int argc, char* argv[]) {
  using namespace vesk::supervisor;
  int result = 1;
  ::umask(077);
  try {
    Launcher launcher;
    try {
      result = launcher.Run(std::vector<std::string>(argv, argv + argc));
    } catch (const std::ios_base::failure&) {
      // The terminal output could not be written: said on standard error while that still works.
      launcher.ReportOutputFailure();
      throw;
    }
  } catch (...) {
    // The launcher is gone here, so this goes to the log, or to the caller's output when the log could
    // not be set up.
    LogLine(CurrentExceptionText());
  }
  LogBanner(Format("exit(%1%)", result), '<');
  return result;
}
