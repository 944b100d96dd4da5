// The launcher object: terminal streams, the log redirection, user-visible text and the localization set-up.
#include "supervisor/launcher.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ostream>

#include <boost/exception/exception.hpp>
#include <boost/exception/info.hpp>
#include <boost/system/system_error.hpp>

#include "localization/localization.h"
#include "quon/trace/trace_record.h"
#include "supervisor/log.h"
#include "vesk_common/tools/process.h"
#include "vesk_common/tools/terminal_text.h"

namespace vesk::supervisor {

namespace {

constexpr const char* kLauncherFunction = "vesk::supervisor::Launcher::Launcher()";

[[noreturn]] void ThrowSystemError(int error, const std::string& text, const char* function, int line) {
  throw boost::enable_error_info(boost::system::system_error(error, boost::system::system_category(), text))
      << boost::throw_function(function) << boost::throw_file(__FILE__) << boost::throw_line(line);
}

// The duplicate is owned by the sink from here on, so a later failure closes it.
void OpenTerminalSink(boost::iostreams::file_descriptor_sink& sink, int descriptor, const char* failure,
                      int line) {
  const int duplicate = ::dup(descriptor);
  if (duplicate == -1) ThrowSystemError(errno, failure, kLauncherFunction, line);
  sink.open(duplicate, boost::iostreams::close_handle);
  SetCloseOnExec(duplicate);
}

void RedirectToLog(int log, int descriptor, const char* failure, const Path& logFile, int line) {
  if (::dup2(log, descriptor) == -1) {
    const int error = errno;
    ::close(log);
    ThrowSystemError(error, Format(failure, logFile), kLauncherFunction, line);
  }
}

void PrepareTerminalStream(TerminalStream& stream) {
  stream.exceptions(std::ios::failbit | std::ios::badbit);
}

// A closed boost stream has no device left to fail on, so a write would reach freed state; marking it bad
// turns the write into the stream failure that ends the run.
TerminalStream& Writable(TerminalStream& stream) {
  if (!stream.is_open()) stream.setstate(std::ios::badbit);
  return stream;
}

}  // namespace

void SetCloseOnExec(int descriptor) {
  constexpr const char* function = "void vesk::supervisor::SetCloseOnExec(int)";
  const int flags = ::fcntl(descriptor, F_GETFD);
  if (flags == -1) ThrowSystemError(errno, "fcntl syscall failed", function, __LINE__);
  if (::fcntl(descriptor, F_SETFD, flags | FD_CLOEXEC) == -1) {
    ThrowSystemError(errno, "fcntl syscall failed", function, __LINE__);
  }
}

Launcher::Launcher() : Launcher(ProductPaths("velt").LauncherLog()) {}

// The streams are built over copies of the still closed sinks; a copy shares the sink's descriptor
// record, so opening the sink opens the stream. Buffer size 0 makes every insertion reach the terminal.
Launcher::Launcher(const Path& logFile)
    : tracer_(quon::detail::NullTracer::Instance()),
      terminalOutput(terminalOutputSink_, 0),
      terminalError(terminalErrorSink_, 0) {
  PrepareTerminalStream(terminalOutput);
  PrepareTerminalStream(terminalError);
  OpenTerminalSink(terminalOutputSink_, STDOUT_FILENO, "Can not duplicate stdout", __LINE__);
  OpenTerminalSink(terminalErrorSink_, STDERR_FILENO, "Can not duplicate stderr", __LINE__);

  const int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (log == -1)
    ThrowSystemError(errno, Format("Can not open %1%", logFile.string()), kLauncherFunction, __LINE__);
  RedirectToLog(log, STDOUT_FILENO, "Can not redirect stdout to %1%", logFile, __LINE__);
  RedirectToLog(log, STDERR_FILENO, "Can not redirect stderr to %1%", logFile, __LINE__);
  ::close(log);
}

Launcher::~Launcher() = default;

// Texts carry names from manifests, settings and the system; only the launcher's own colours reach the
// terminal as control characters.
void Launcher::PrintError(const std::string& text) const {
  Writable(terminalError) << "\033[0;31m" << vesk::tools::ForTerminal(text, terminalErrorSink_.handle())
                          << "\033[0m" << '\n'
                          << std::flush;
  LogLine(text);
}

void Launcher::ReportOutputFailure() const noexcept {
  try {
    PrintError("launcher: cannot write the output");
  } catch (...) {
    // Standard error fails as well: the exit status alone tells.
  }
}

bool Launcher::TerminalFailed() const { return terminalOutput.fail() || terminalError.fail(); }

void Launcher::PrintText(const std::string& text) const {
  Writable(terminalOutput) << vesk::tools::ForTerminal(text, terminalOutputSink_.handle()) << '\n'
                           << std::flush;
  LogLine(text);
}

void Launcher::PrintBoldText(const std::string& text) const {
  Writable(terminalOutput) << "\033[1m" << vesk::tools::ForTerminal(text, terminalOutputSink_.handle())
                           << "\033[0m" << '\n'
                           << std::flush;
  LogLine(text);
}

void Launcher::InitLocalization(const PatchPaths& paths) const {
  std::string locale = "en_US.UTF-8";
  if (const char* lang = std::getenv("LANG")) {
    Log("Env LANG: %1%", lang);
    locale = lang;
  }
  Log("Setting '%1%' localization ...", locale);

  const result_t localeResult = vesk::tools::SetProcessLocale(locale.c_str());
  if (localeResult < 0) {
    Log("Can't set locale '%1%'. Reason: %2%", locale, ResultCode{localeResult});
    return;
  }

  const Path directory = paths.LocalizationDir();
  Log("Loc directory: %1%", directory);
  const result_t result =
      vesk::SetLocalization(tracer_.Get(), directory.string(), locale.c_str(), vesk::CharsetCurrentLocale);
  if (result < 0) {
    Log("Can't set localization '%1%'. Reason: %2%", locale, ResultCode{result});
  } else {
    Log("Localization '%1%' has been set", locale);
  }
}

}  // namespace vesk::supervisor
