// The controller's run: service manager, transport, command lookup and parse, connection, execution,
// and the catch table that turns every command error into a message and a result code.
#include "control/trovex_control.h"

#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <optional>
#include <stdexcept>
#include <typeinfo>

#include "control/format_message.h"
#include "localization/localization.h"
#include "process_manager/check_process_permissions.h"
#include "quon/encoding/conversions.h"
#include "quon/exceptions/boundaries.h"
#include "quon/remoting/results.h"
#include "quon/result/codes.h"
#include "quon/result/result_codes.h"
#include "quon/services/transport.h"
#include "quon/trace/trace_record.h"
#include "remote/remote_client_initializer.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/layout/product_layout.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/product/result_codes.h"
#include "vesk_common/product/version.h"
#include "vesk_common/product_types/product_types.h"
#include "vesk_common/service_manager/scoped_service_manager_initializer.h"
#include "vesk_common/settings/mask_credentials.h"
#include "vesk_common/tools/arguments.h"
#include "vesk_common/tools/process.h"
#include "vesk_common/tools/terminal_text.h"

namespace vesk::control {

namespace {

namespace codes {
using namespace product_result;
// Carries one command from start to result code. Run reports the starting state, fetches the root
// service locator and calls RunCommand, which sets up services, transport, tracer and language,
// then looks up and parses the command, connects to the service and executes the action. Errors
// travel as exceptions to Run, whose handler passes them to ReportCommandException for a message
// and a code. The command entry and the version text live in Run so that this report can still use
// them, and m_tracer is shared by all steps until Run releases it.
constexpr result_t Unexpected = quon::eFail;
}  // namespace codes

constexpr char16_t kSettingsDatabase[] = u"velt-control_settings.kvdb";
constexpr char16_t kStorageDatabase[] = u"velt-control_storage.kvdb";
constexpr char16_t kManifest[] = u"velt-control.qsm";
constexpr auto kKvdbDirectory = layout::ToUtf16(layout::kUserKvdbDirectory);

std::string Tr(Msg id) { return TranslationInnards::Tr(id, 0); }

// The text is built when called, so it has to be built again after the translation changes;
// SetUpLocalization does that.
std::string VersionText() {
  return FormatMessage(msg::VeskProductTitle1, 0, std::string(product::kReleaseVersion));
}

// One record of plain text pieces; nothing when the tracer is absent or refuses the level.
template <class... Pieces>
void Trace(quon::ITracer* tracer, std::uint32_t level, const Pieces&... pieces) noexcept {
  quon::TraceRecordHolder holder;
  // The holder filled by this check is the one the record begins with, so the check cannot be
  // dropped or moved below Begin.
  if (!tracer || !quon::TraceEnabled(&holder, tracer, level)) return;
  quon::TraceRecord record;
  record.Begin(&holder);
  (record.AppendText(std::string_view(pieces)), ...);
  record.Submit();
}

void TraceInternalError(quon::ITracer* tracer, std::string_view what, result_t code) noexcept {
  quon::TraceRecordHolder holder;
  if (!tracer || !quon::TraceEnabled(&holder, tracer, quon::traceLevelError)) return;
  quon::TraceRecord record;
  record.Begin(&holder);
  record.AppendText("Internal server error:").AppendText(what).AppendText(" code:");
  record.AppendResult({code, quon::ResultCodeName});
  record.Submit();
}

void TraceFrameworkException(quon::ITracer* tracer, const quon::ResultCodeException& exception) noexcept {
  quon::TraceRecordHolder holder;
  if (!tracer || !quon::TraceEnabled(&holder, tracer, quon::traceLevelError)) return;
  quon::TraceRecord record;
  record.Begin(&holder);
  record.AppendText("Internal server error:");
  // Getting the description may itself throw. This function is noexcept, so an escaping exception
  // would end the process; what() serves as the fallback.
  try {
    const auto description = exception.GetDescription();
    record.AppendUtf16(description.data(), description.size());
  } catch (...) {
    record.AppendText(exception.what());
  }
  record.Submit();
}

// Standard error's descriptor for std::cerr, standard output's for the rest.
int DescriptorOf(const std::ostream& stream) { return &stream == &std::cerr ? 2 : 1; }

// Reports carry words of the command line and texts of the service.
result_t Report(std::ostream& stream, const std::string& text, result_t result) {
  // The result passes through unchanged, so each handler can print and return in a single
  // statement.
  stream << tools::ForTerminal(text, DescriptorOf(stream)) << std::endl;
  return result;
}

// The catch table proper; what escapes it is caught by the caller.
result_t ReportCurrent(const std::string& commandName, const std::string& version, quon::ITracer* tracer) {
  using namespace remote_actions;
  try {
    // Rethrows the exception being handled, so this may only run inside a catch block; elsewhere
    // it would terminate the process. Handlers are tried from top to bottom and the first match
    // wins, so a new type must stand above the handlers of its base classes.
    throw;
  } catch (const CommandNotSupportedException& e) {
    // Result 1 is not negative but still ends the process with a failure status: ResultToExitCode
    // maps it to 65.
    return Report(std::cerr, FormatMessage(msg::UnknownCommand1, 0, std::string(e.what())), 1);
  } catch (const InvalidSyntaxException& e) {
    return Report(std::cerr, FormatMessage(msg::InvalidSyntax1, 0, std::string(e.what())),
                  codes::InvalidSyntax);
  } catch (const tools::InvalidKeyValueException& e) {
    return Report(std::cerr, FormatMessage(msg::InvalidSyntax1, 0, Tr(msg::InvalidKeyValue) + e.what()),
                  codes::InvalidSyntax);
  } catch (const InvalidPathException& e) {
    return Report(std::cerr, e.what(), codes::InvalidSyntax);
  } catch (const InvalidTaskIdentifierException& e) {
    return Report(std::cerr, Tr(msg::InvalidTaskIdentifier) + e.what(), codes::InvalidSyntax);
  } catch (const MissingRequiredParameter& e) {
    return Report(std::cerr, Tr(msg::MissingRequiredArgument) + e.what(), codes::InvalidSyntax);
  } catch (const SettingsBlockedByPolicyException& e) {
    return Report(std::cerr, FormatMessage(msg::SettingsError1, 0, std::string(e.what())),
                  codes::BlockedByPolicy);
  } catch (const TaskBlockedByPolicyException& e) {
    return Report(std::cerr, Tr(msg::TaskError) + e.what(), codes::BlockedByPolicy);
  } catch (const TaskManagementException& e) {
    return Report(std::cerr, Tr(msg::TaskError) + e.what(), 1);
  } catch (const InvalidSettingsException& e) {
    return Report(std::cerr, FormatMessage(msg::SettingsError1, 0, std::string(e.what())),
                  codes::InvalidSettings);
  } catch (const InvalidScheduleException& e) {
    return Report(std::cerr, FormatMessage(msg::SettingsError1, 0, std::string(e.what())),
                  codes::InvalidSettings);
  } catch (const InternalQuonException& e) {
    // The trace receives the text and the code, while the user sees only the hexadecimal code. The
    // code is also returned unchanged as the result of the run.
    TraceInternalError(tracer, e.what(), e.Code());
    return Report(std::cerr, FormatMessage(msg::UnknownError1, 0, ResultCodeHexText(e.Code())), e.Code());
  } catch (const AmbiguousSyntaxException& e) {
    return Report(std::cerr, Tr(msg::AmbiguousCommand) + e.what(), codes::InvalidSyntax);
  } catch (const InvalidTaskStateException& e) {
    return Report(std::cerr, Tr(msg::TaskError) + e.what(), codes::InvalidTaskState);
  } catch (const HvnNotAcceptedException& e) {
    return Report(std::cerr, e.what(), codes::HvnNotAccepted);
  } catch (const UnsupportedProductFunctionException& e) {
    return Report(std::cerr, e.what(), codes::ActionFailed);
  } catch (const ExplicitAcceptRequiredException& e) {
    return Report(std::cerr, e.what(), codes::ExplicitAcceptRequired);
  } catch (const CommandHelpException& e) {
    // Help is an expected answer, not a failure, so it goes to standard output with result 0.
    return Report(std::cout, Tr(msg::CommandHelp) + e.what(), 0);
  } catch (const UserNotFoundException&) {
    return Report(std::cout, Tr(msg::UserNotFound), 1);
  } catch (const RevokeProhibitedException&) {
    return Report(std::cout, Tr(msg::RevokeProhibited), 1);
  } catch (const ActionInvalidResultException& e) {
    // A refusal is worded with the command's name instead of a raw code. The same check is
    // repeated for framework exceptions below.
    if (e.Code() == quon::errAccessDenied)
      return Report(std::cerr, FormatMessage(msg::ForbiddenCommand1, 0, commandName), 1);
    return Report(std::cerr, Tr(msg::Error) + e.what() + Tr(msg::ErrorDelimiter) + ResultCodeText(e.Code()),
                  e.Code());
  } catch (const quon::ResultCodeException& e) {
    TraceFrameworkException(tracer, e);
    if (e.Code() == quon::errAccessDenied)
      return Report(std::cerr, FormatMessage(msg::ForbiddenCommand1, 0, commandName), 1);
    if (e.Code() == quon::remoting::errConnectionLost)
      return Report(std::cerr, FormatMessage(msg::ConnectionLostError1, 0, version), codes::ActionFailed);
    // The original code appears only in the message and the trace; the caller receives the general
    // failure, unlike the action result above, which returns its own code.
    return Report(std::cerr, Tr(msg::SystemError) + ResultCodeHexText(e.Code()), codes::Unexpected);
  } catch (const std::bad_cast&) {
    // std::bad_cast derives from std::exception, so this handler must stay above the next one to
    // be reached.
    return Report(std::cerr, Tr(msg::Error) + Tr(msg::InvalidUserInput), 1);
  } catch (const std::exception& e) {
    return Report(std::cerr, Tr(msg::Error) + e.what(), codes::Unexpected);
  } catch (...) {
    return Report(std::cerr, Tr(msg::UnknownError), codes::Unexpected);
  }
}

std::string SelfExecutablePath() {
  try {
    const auto path = tools::GetSelfExecutablePath();
    return std::string(path.c_str(), path.size());
  } catch (const std::runtime_error&) {
    // With no known executable path, the permission walk that follows examines only the root
    // directory.
    return "/";
  }
}

result_t ReportRefusedConnection(quon::IServiceLocator* root, const std::string& version) {
  // An empty string means that no offending path was found, so the user gets the plain connection
  // message. Otherwise the message names the path and the result is InvalidPermissions instead of
  // CannotConnect.
  const std::string bad = GetInvalidPermissionsPath(root, SelfExecutablePath());
  if (bad.empty()) {
    std::cerr << tools::ForTerminal(FormatMessage(msg::CanNotConnectToApplicationError1, 0, version), 2)
              << "\n";
    return codes::CannotConnect;
  }
  std::cerr << tools::ForTerminal(FormatMessage(msg::InvalidPermissions1, 0, bad), 2) << "\n";
  return codes::InvalidPermissions;
}

// The transport is shut down when the command ends, also when an exception ends it.
class TransportShutdown {
 public:
  // Either control_ is set or the constructor throws, which is why the destructor can use it
  // unchecked. A query that succeeds but delivers a null pointer counts as a failure too.
  explicit TransportShutdown(quon::IServiceLocator* root) {
    quon::objptr_t<quon::remoting::ITransport> transport;
    if (QUON_FAILED(quon::GetInterface(root, transport.Ref())) || !transport ||
        QUON_FAILED(transport->QueryInterface(quon::remoting::ITransportControl::IID,
                                              reinterpret_cast<void**>(control_.Ref()))) ||
        !control_)
      throw std::runtime_error("Cannot initialize transport");
  }
  TransportShutdown(const TransportShutdown&) = delete;
  TransportShutdown& operator=(const TransportShutdown&) = delete;
  // The result is dropped because a destructor has no caller to report it to, and throwing while
  // another exception unwinds would terminate the process.
  ~TransportShutdown() { (void)control_->Shutdown(); }

 private:
  quon::objptr_t<quon::remoting::ITransportControl> control_;
};

}  // namespace

quon::intrusive_ptr<remote_actions::IParser> LookUpCommand(quon::IServiceLocator* locator, int argc,
                                                           char** argv, CommandEntry& found) {
  // The table is built for each lookup and destroyed on return; only the parser and the entry in
  // found leave this function.
  CommandTable table;
  BuildCommandTable(table);
  return FindCommandParser(table, locator, argc, argv, &found);
}

// Call it from inside a catch block, since ReportCurrent rethrows the current exception.
result_t ReportCommandException(const std::string& commandName, const std::string& version,
                                quon::ITracer* tracer) noexcept {
  try {
    return ReportCurrent(commandName, version, tracer);
  } catch (...) {
    // Writing the report itself failed (no memory left): the result still says what happened.
    return codes::Unexpected;
  }
}

result_t ReportCommandResult(const CommandResult& result) {
  // Without text the code is returned as it is, even when negative. With text a negative code
  // becomes ActionFailed: code -1 with an empty text returns -1, and with "x" it prints to
  // standard error and returns ActionFailed.
  if (result.text.empty()) return result.code;
  std::ostream& stream = result.code >= 0 ? std::cout : std::cerr;
  stream << tools::ForTerminal(result.text, DescriptorOf(stream));
  // Adds a line end only where the text lacks one; back() is valid because empty text has already
  // returned.
  if (result.text.back() != '\n') stream << "\n";
  return result.code < 0 ? codes::ActionFailed : result.code;
}

// Checks the path and then each parent up to the root directory, and returns the first one that is
// not absolute, cannot be examined, is not owned by root, or is writable by group or others. For
// /opt/a/b the order is /opt/a/b, /opt/a, /opt, /. An empty result means every component passed;
// an empty input also comes back empty.
std::string FindInsecurePathComponent(std::string path) {
  for (;;) {
    struct stat status {};
    // lstat examines a symbolic link itself, not its target. Linux gives links mode 0777, so a
    // link in the path is returned as an offending component.
    if (path.empty() || path.front() != '/' || lstat(path.c_str(), &status) != 0 || status.st_uid != 0 ||
        (status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
      return path;
    if (path == "/") return std::string();
    const auto slash = path.rfind('/');
    // For /opt the last slash is at 0, so erasing starts at 1 and leaves "/", which gets its own
    // check. Erasing from 0 would leave an empty string and skip the root directory.
    path.erase(slash == 0 ? 1 : slash);
  }
}

// If the process check succeeds, the walk covers the caller's executable path; if it fails, the
// walk covers the path that the check wrote out. A missing tracer only suppresses the trace lines,
// since Trace accepts null.
std::string GetInvalidPermissionsPath(quon::IServiceLocator* locator, std::string executablePath) {
  quon::objptr_t<quon::ITracer> tracer;
  (void)quon::GetInterface(locator, tracer.Ref());
  Trace(tracer.Get(), quon::traceLevelDetail, __PRETTY_FUNCTION__);
  std::string path;
  if (QUON_SUCCEEDED(process_manager::CheckProcessPermissionsByPid(locator, getpid(), path)))
    return FindInsecurePathComponent(std::move(executablePath));
  Trace(tracer.Get(), quon::traceLevelError, "Path '", path,
        "' has non-root write permissions. Non-root user can change the peer process executable. "
        "Reject connection from '",
        executablePath, "'.");
  return FindInsecurePathComponent(std::move(path));
}

// A negative argc counts as no words. argv and environment are kept as plain pointers, so both
// must outlive the run.
TrovexControl::TrovexControl(const ProductEnvironment* environment, int argc, char** argv,
                             CommandLookup lookup)
    : argc_(argc < 0 ? 0 : argc), argv_(argv), environment_(environment), lookup_(std::move(lookup)) {}

TrovexControl::~TrovexControl() {
  // Matters only when Run did not reach its own release; Run clears the pointer, so the reference
  // is never given back twice.
  if (m_tracer) m_tracer->Release();
}

result_t TrovexControl::Run(app_core::loader::IApplicationInfrastructureLoader* loader,
                            app_core::loader::IApplicationStateReporter* reporter) {
  // The state report comes before any set-up, so a refusal ends the run with nothing to undo.
  const result_t reported =
      reporter->StateChanged(app_core::loader::application_state::Starting, 1000,
                             app_core::loader::application_control_code::None, quon::sOk);
  if (QUON_FAILED(reported)) return reported;
  quon::objptr_t<quon::IServiceLocator> root;
  const result_t found = loader->GetRootServiceLocator(root.Ref());
  if (QUON_FAILED(found)) return found;

  std::string version = VersionText();
  // Declared outside the try block so that the handler can still read the command's name after
  // RunCommand has unwound.
  CommandEntry entry;
  result_t result = codes::Unexpected;
  try {
    result = RunCommand(root.Get(), loader, version, entry);
  } catch (...) {
    // By now the transport and service manager objects of RunCommand are destroyed. The tracer is
    // still usable here because its reference is held in the member, not in a local.
    result = ReportCommandException(entry.name, version, m_tracer);
  }
  if (quon::ITracer* tracer = std::exchange(m_tracer, nullptr)) tracer->Release();
  return result;
}

result_t TrovexControl::RunCommand(quon::IServiceLocator* root,
                                   app_core::loader::IApplicationInfrastructureLoader* loader,
                                   std::string& version, CommandEntry& entry) {
  // Must stay the first local: destruction runs in reverse, so the client, the action, the parser
  // and the transport go before the service manager set-up they rely on.
  ScopedServiceManagerInitializer initializer(false);
  const result_t started =
      initializer.Init(root, loader, false, kSettingsDatabase, kStorageDatabase, kManifest,
                       layout::kLibraryDirectoryUtf16.text, kKvdbDirectory.text, quon::types::string16_t(),
                       quon::types::string16_t(), false, false);
  // This failure and the next return the bare code without a message. Later ones throw, so that
  // the catch table prints something.
  if (QUON_FAILED(started)) return started;
  const result_t registered = vesk::RegisterProductTypes(root);
  if (QUON_FAILED(registered)) return registered;

  TransportShutdown transport(root);
  const result_t tracerFound = quon::GetInterface(root, &m_tracer);
  if (QUON_FAILED(tracerFound)) throw quon::CheckResultFailedException(__FILE__, __LINE__, tracerFound);
  // Needs the tracer just obtained, and runs before lookup and parsing so that their error
  // messages can appear in the user's language.
  SetUpLocalization(version);
  // Traced before the lookup, so a command line that turns out to be invalid is recorded as well.
  TraceCommandLine();
  Trace(m_tracer, quon::traceLevelDetail, "service initializer settings:\n", layout::kLibraryDirectory, "\n",
        layout::kUserKvdbDirectory, "\n", "velt-control_settings.kvdb\n", "velt-control_storage.kvdb\n",
        "velt-control.qsm\n");

  // Lookup and parsing come before the connection, so a syntax error or a help request thrown by
  // them is answered without reaching the service.
  const quon::intrusive_ptr<remote_actions::IParser> parser = lookup_(root, argc_, argv_, entry);
  const quon::intrusive_ptr<remote_actions::IAction> action = parser->Parse();

  remote::QuonRemoteClientInitializer client(root);
  if (QUON_FAILED(client.Initialize(environment_->ServiceSocket)))
    return ReportRefusedConnection(root, version);
  // The result is printed and converted while the client still exists; the connection object is
  // destroyed only after this expression is complete.
  return ReportCommandResult(action->Exec(client.GetRemoteServiceLocator()));
}

void TrovexControl::SetUpLocalization(std::string& version) const {
  // With no accepted locale the version text from Run stays as it is.
  if (!environment_->LocaleAccepted) return;
  // Without the translation the default language stays and the run goes on; only a translation put in
  // force can change the version text.
  if (QUON_SUCCEEDED(SetLocalization(m_tracer, environment_->Locale.c_str(), CharsetCurrentLocale)))
    version = VersionText();
}

void TrovexControl::TraceCommandLine() const {
  quon::TraceRecordHolder holder;
  // Checking the level first avoids building and masking the line when detail tracing is off.
  if (!m_tracer || !quon::TraceEnabled(&holder, m_tracer, quon::traceLevelDetail)) return;
  // Words are joined with a blank after each one, and a null entry in argv counts as an empty
  // word.
  std::string line = "cmd: ";
  // Key=value words may carry proxy credentials, which must never reach a trace file.
  for (int index = 0; index < argc_; ++index)
    line += tools::MaskCredentials(argv_[index] ? argv_[index] : "") + " ";
  quon::TraceRecord record;
  record.Begin(&holder);
  record.AppendText(std::string_view(line));
  record.Submit();
}

}  // namespace vesk::control
