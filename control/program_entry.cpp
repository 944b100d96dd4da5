// Process preparation, the loader's run of the controller, and the exit status; start-up failures
// that throw are reported here instead of ending the process abnormally.
#include "control/program_entry.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "control/exit_status.h"
#include "control/format_message.h"
#include "control/framework_loader.h"
#include "control/startup_configuration.h"
#include "control/trovex_control.h"
#include "quon/base/objptr.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/process.h"
#include "vesk_common/tools/standard_output.h"
#include "vesk_common/tools/terminal_text.h"

namespace vesk::control {

namespace {

// Carries one invocation from process set-up to its exit status. RunProgram reads the
// configuration, settles the locale and trace level, obtains the loader, and has RunController
// hand it a TrovexControl to run. The environment record is shared with the controller by address,
// so it lives in RunProgram for the whole run. Result codes are printed and mapped to a status,
// while exceptions end in ReportEscapedException with status 1.
constexpr char kProgramName[] = "velt-control";
constexpr char kDefaultLocale[] = "en_US.UTF-8";

// What the loader library hands out, given back in the right order: the object before the library.
struct LoadedLoader {
  void* library = nullptr;
  quon::objptr_t<app_core::IApplicationLoader> loader;

  LoadedLoader() = default;
  // A copy would close the same library handle a second time.
  LoadedLoader(const LoadedLoader&) = delete;
  LoadedLoader& operator=(const LoadedLoader&) = delete;
  ~LoadedLoader() {
    // The object's code lives in the library, so it must be released before dlclose. Members are
    // destroyed only after this body, hence the explicit Reset.
    loader.Reset();
    if (library) dlclose(library);
  }
};

// Without LANG the default is tried; a LANG that is set but empty is passed on as it is. If the
// locale is refused, the configured one stays and LocaleAccepted is not set.
void AcceptProcessLocale(ProductEnvironment& environment) {
  const char* lang = std::getenv("LANG");
  const std::string locale = lang ? lang : kDefaultLocale;
  if (QUON_FAILED(tools::SetProcessLocale(locale.c_str()))) return;
  environment.Locale = locale.c_str();
  environment.LocaleAccepted = true;
}

void PrintFailure(result_t result) { std::cerr << FormatMessage(msg::UnknownError1, 0, result) << std::endl; }

result_t RunController(const ProductEnvironment& environment, const ServiceSettings& settings, int argc,
                       char** argv, app_core::IApplicationLoader* loader, const ProgramSteps& steps) {
  app_core::loader::CoreDumpSettings dumps;
  steps.makeCoreDumpSettings(dumps);
  app_core::loader::RunOptions options = 0;
  SetDefaultRunOptions(options);
  const auto parameters = MakeApplicationParameters(settings, kProgramName);
  // The words after the program name; a process started without any has none at all.
  static char* noWords[] = {nullptr};
  // With argc 3 there are 2 words, starting at argv + 1. An argc of 0 must not become -1.
  const int words = argc > 0 ? argc - 1 : 0;
  const quon::objptr_t<TrovexControl> controller(
      new TrovexControl(&environment, words, argc > 0 ? argv + 1 : noWords));
  return loader->RunApplication(&parameters, &options, &dumps, nullptr, controller.Get());
}

// Must be called from a catch block: the bare throw rethrows the current exception and would
// terminate the process if there were none.
int ReportEscapedException() {
  try {
    throw;
  } catch (const std::exception& e) {
    std::cerr << TranslationInnards::Tr(msg::Error, 0) << tools::ForTerminal(e.what(), 2) << std::endl;
  } catch (...) {
    std::cerr << TranslationInnards::Tr(msg::UnknownError, 0) << std::endl;
  }
  return 1;
}

}  // namespace

int RunProgram(int argc, char** argv, const ProgramSteps& steps) {
  // New files get no group or other permissions: a requested 0666 becomes 0600.
  umask(077);
  ServiceSettings settings;
  ProductEnvironment environment;
  LoadProductConfiguration(settings, &environment);
  // Follows the configuration, so an accepted locale replaces the one from the ini file.
  AcceptProcessLocale(environment);
  // Only the presence of the variable counts; even the value "0" turns detailed tracing on.
  if (std::getenv("VESK_ENABLE_ALL_COMPONENTS_LOGGING"))
    settings.TraceLevel = vesk::types::TraceLevel::Detailed;

  // Declared outside the try block so that the library stays loaded while the handler uses an
  // exception thrown from its code.
  LoadedLoader loaded;
  try {
    const result_t loadResult = steps.loadLoader(&loaded.library, loaded.loader.Ref());
    // A success code without a loader object is a failure too.
    if (QUON_FAILED(loadResult) || !loaded.loader) {
      PrintFailure(loadResult);
      return 1;
    }
    const result_t result = RunController(environment, settings, argc, argv, loaded.loader.Get(), steps);
    if (QUON_FAILED(result)) PrintFailure(result);
    return ResultToExitCode(result);
  } catch (...) {
    return ReportEscapedException();
  }
}

int RunProgram(int argc, char** argv) {
  const ProgramSteps steps{LoadApplicationLoader,
                           [](app_core::loader::CoreDumpSettings& dumps) { MakeCoreDumpSettings(dumps); }};
  // The run finishes first, as its status is an argument of this call.
  return tools::FinishStandardOutput(kProgramName, RunProgram(argc, argv, steps));
}

}  // namespace vesk::control
