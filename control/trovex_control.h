// The application controller of velt-control: run once by the framework's application loader, it
// performs the whole command and returns the result that becomes the exit status.
#pragma once

#include <functional>
#include <string>

#include "control/command_table.h"
#include "control/parser/iparser.h"
#include "control/startup_configuration.h"
#include "quon/app_core/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/object/object.h"
#include "quon/object/services.h"

namespace vesk::control {

// Turns the command words into the parser of one command and fills the found row; throws what the
// command lookup throws.
using CommandLookup = std::function<quon::intrusive_ptr<remote_actions::IParser>(
    quon::IServiceLocator* locator, int argc, char** argv, CommandEntry& found)>;

// The command table's lookup.
quon::intrusive_ptr<remote_actions::IParser> LookUpCommand(quon::IServiceLocator* locator, int argc,
                                                           char** argv, CommandEntry& found);

class TrovexControl final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, app_core::loader::IApplicationController> {
 public:
  // `argv` holds the `argc` words after the program name; neither they nor `environment` are copied.
  TrovexControl(const ProductEnvironment* environment, int argc, char** argv,
                CommandLookup lookup = LookUpCommand);
  ~TrovexControl() override;

  result_t Run(app_core::loader::IApplicationInfrastructureLoader* loader,
               app_core::loader::IApplicationStateReporter* reporter) override;
  result_t Terminate() override { return quon::sOk; }

 private:
  // Everything from the service manager start to the printed result; throws what the command throws.
  result_t RunCommand(quon::IServiceLocator* root, app_core::loader::IApplicationInfrastructureLoader* loader,
                      std::string& version, CommandEntry& entry);
  void TraceCommandLine() const;
  void SetUpLocalization(std::string& version) const;

  int argc_;
  char** argv_;
  const ProductEnvironment* environment_;
  quon::ITracer* m_tracer = nullptr;
  CommandLookup lookup_;
};

// Reports the exception in flight as the controller's catch table says and returns the run's result.
// Call it only inside a handler. `commandName` is the found command's long name (may be empty).
result_t ReportCommandException(const std::string& commandName, const std::string& version,
                                quon::ITracer* tracer) noexcept;

// Prints an action's result text and turns a failure with a text into ActionFailed.
result_t ReportCommandResult(const CommandResult& result);

// The path to name when the service refused the connection: the first unsafe component of a mapped
// file of this process, or else of the executable; empty when nothing is wrong.
std::string GetInvalidPermissionsPath(quon::IServiceLocator* locator, std::string executablePath);

// Walks `path` towards the root and returns the first path that is not a root-owned entry closed to
// writes by group and others; empty when every component is safe. A relative path is returned whole.
std::string FindInsecurePathComponent(std::string path);

}  // namespace vesk::control
