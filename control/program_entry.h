// The road of one velt-control invocation from the process entry to the exit status.
#pragma once

#include <functional>

#include "quon/app_core/interfaces.h"
#include "quon/app_core/records.h"

namespace vesk::control {

// Opens the application loader: a result code, the library handle (null when none was opened) and
// the loader object.
using ApplicationLoaderSource =
    std::function<result_t(void** libraryHandle, app_core::IApplicationLoader** loader)>;

// The steps of the start that reach outside the process; tests replace them.
struct ProgramSteps {
  ApplicationLoaderSource loadLoader;
  std::function<void(app_core::loader::CoreDumpSettings&)> makeCoreDumpSettings;
};

// Prepares the process, runs the controller through the application loader and returns the exit status.
int RunProgram(int argc, char** argv);
int RunProgram(int argc, char** argv, const ProgramSteps& steps);

}  // namespace vesk::control
