// The dispatch of a launcher run: one command, chosen by the first of help, status, stop, install and
// uninstall that was asked for, else start.
#include <ostream>

#include "supervisor/arguments.h"
#include "supervisor/install_command.h"
#include "supervisor/launcher.h"
#include "supervisor/log.h"
#include "supervisor/start_command.h"
#include "supervisor/status_commands.h"
#include "supervisor/uninstall_command.h"

namespace vesk::supervisor {

int Launcher::Run(const std::vector<std::string>& arguments) {
  Arguments parsed(arguments);
  if (parsed.IsHelp()) {
    terminalOutput << parsed.GetOptions() << '\n' << std::flush;
    LogLine(parsed.GetOptions());
    return 0;
  }
  if (parsed.IsStatus()) return StatusCommand(*this, parsed)();
  if (parsed.IsStop()) return StopCommand(*this, parsed)();
  if (parsed.GetInstall()) {
    InstallCommand(*this, parsed)();
    return 0;
  }
  if (parsed.IsUninstall()) {
    UninstallCommand(*this, parsed)();
    return 0;
  }
  return StartCommand(*this, parsed)();
}

}  // namespace vesk::supervisor
