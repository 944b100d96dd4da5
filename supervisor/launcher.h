// The launcher object: keeps the terminal for user-visible text, points the process's own standard
// output and error at the launcher log, and runs the one command a run asks for.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include <boost/iostreams/device/file_descriptor.hpp>
#include <boost/iostreams/stream.hpp>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "supervisor/commands.h"
#include "supervisor/launcher_operations.h"
#include "supervisor/offline_events.h"
#include "supervisor/product_paths.h"
#include "supervisor/upgrade_state.h"

namespace vesk::supervisor {

struct PatchManifest;

// Unbuffered, with exceptions for the fail and bad states: a write to a closed terminal ends the run.
using TerminalStream = boost::iostreams::stream<boost::iostreams::file_descriptor_sink>;

// Sets FD_CLOEXEC on `descriptor`, keeping its other flags; throws boost::system::system_error.
void SetCloseOnExec(int descriptor);

class Launcher : public LauncherOperations {
 public:
  // Redirects descriptors 1 and 2 to the fixed launcher log; throws boost::system::system_error.
  Launcher();
  // The same with another log file, for tests.
  explicit Launcher(const Path& logFile);
  ~Launcher();

  Launcher(const Launcher&) = delete;
  Launcher& operator=(const Launcher&) = delete;

  // Parses the command line (program name first) and runs its command; returns the exit code.
  int Run(const std::vector<std::string>& arguments);

  // Show a text on the terminal (errors in red, headings in bold) and log it without colour codes.
  void PrintError(const std::string& text) const;
  // "launcher: cannot write the output" on the terminal's standard error, unless that fails too.
  void ReportOutputFailure() const noexcept;
  // Whether a write to one of the terminal streams has failed.
  bool TerminalFailed() const;
  void PrintText(const std::string& text) const;
  void PrintBoldText(const std::string& text) const;

  // Selects the process locale from LANG and loads the package's translations; only logs failures.
  void InitLocalization(const PatchPaths& paths) const;

  // The tracer handed to framework code; records nothing.
  quon::ITracer* GetTracer() const { return tracer_.Get(); }

  // Whether the watchdog server of `patchPaths` runs; its process id goes to `pid` when not null.
  bool IsPatchRunning(const ProductPaths& productPaths, const PatchPaths& patchPaths, pid_t* pid) const;

  // Moves the install-state links of `paths` from the state the caller has just read to `to`.
  void SetUpgradeState(const ProductPaths& paths, UpgradeState from, UpgradeState to,
                       const Path& target) const;

  // Offline events: one file in the product's offline events directory per product.
  void SendEvent(const ProductPaths& paths, EventName event, AdditionalEventFields fields) const;
  void SendEventToProducts(const std::vector<ProductPaths>& products, EventName event,
                           AdditionalEventFields fields) const;

  // The package's manifest: whole, the product name in one language, or the product version alone.
  void ReadPatchManifest(const PatchPaths& paths, PatchManifest& manifest) const;
  std::string GetPatchProductName(const PatchPaths& paths, const std::string& language) const;
  Version GetPatchVersion(const PatchPaths& paths) const;

 private:
  quon::objptr_t<quon::ITracer> tracer_;
  boost::iostreams::file_descriptor_sink terminalOutputSink_;

 public:
  // The terminal streams: commands may write to them directly and close them. Once a stream is closed, the
  // Print operations throw std::ios_base::failure for it; a direct write to it is not allowed.
  mutable TerminalStream terminalOutput;

 private:
  boost::iostreams::file_descriptor_sink terminalErrorSink_;

 public:
  mutable TerminalStream terminalError;
};

}  // namespace vesk::supervisor
