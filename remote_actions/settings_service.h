// What the settings actions share around their service calls: the interface lookups and checked calls,
// the rendering of the service's messages, reading a settings file, showing a settings structure and
// tracing change lists without their secrets.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/base/result.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "quon/messages/tr_message.h"
#include "quon/remoting/request_bound.h"
#include "quon/serialization/any_struct.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/action.h"
#include "remote_actions/task_results.h"
#include "vesk_common/interfaces/settings_records.h"
#include "vesk_common/types/settings_change_list.h"

namespace vesk::remote_actions {

// Interface I from `remote`; a failed lookup throws CheckResultFailedException with its result and `failure`.
template <class I, std::size_t N>
quon::objptr_t<I> GetServiceInterface(quon::IServiceLocator* remote, const CallSite& site,
                                      const char (&failure)[N]) {
  quon::objptr_t<I> found;
  const result_t result = quon::GetInterface(remote, found.Ref());
  if (QUON_FAILED(result))
    throw quon::AppendExceptionText(quon::CheckResultFailedException(site.source, site.line, result),
                                    failure);
  return found;
}

// A negative `result` throws CheckResultFailedException with `failure`.
template <std::size_t N>
void CheckServiceResult(result_t result, const CallSite& site, const char (&failure)[N]) {
  if (QUON_FAILED(result))
    throw quon::AppendExceptionText(quon::CheckResultFailedException(site.source, site.line, result),
                                    failure);
}

// The settings that operation `Get` of handler I fills in, the handler released again. The failure texts
// are those of the lookup and of the call.
template <class I, auto Get, std::size_t N, std::size_t M>
quon::any_struct_t FetchSettings(quon::IServiceLocator* remote, const CallSite& site,
                                 const char (&noInterface)[N], const char (&callFailed)[M]) {
  const quon::objptr_t<I> handler = GetServiceInterface<I>(remote, site, noInterface);
  quon::any_struct_t settings;
  CheckServiceResult((handler.Get()->*Get)(settings), site, callFailed);
  return settings;
}

// The structure a holder carries as T; another type, no type record or no structure at all throws
// InvalidArgumentException.
template <class T>
T& HeldStructure(const quon::any_struct_t& holder) {
  T* held = quon::AnyPtrCast<T>(holder);
  if (held == nullptr) quon::detail::ThrowStructTypeMismatch();
  return *held;
}

// The task manager's export into `exported` (an empty holder); the result when it is not negative.
// errNotReady throws TaskManagementException "Application is not ready", any other failure
// ActionInvalidResultException.
result_t RequestExport(quon::ITracer* tracer, quon::IServiceLocator* remote, quon::any_struct_t& exported);

// The messages translated and joined, in list order.
std::string RenderMessages(const ValidationMessages& messages);

// Every item as key, `separator`, value, one detail record each, secrets masked.
void TraceChanges(quon::ITracer* tracer, const settings::SettingsChangeList& list,
                  const char* separator) noexcept;

// How a settings file failed to become a change list.
enum class SettingsFileFault {
  None,
  NotARegularFile,  // missing, not examinable, a symbolic link, a directory...
  Unreadable,       // cannot be opened, or the reader refused it
  TooLarge,         // longer than one request to the service carries
};

// The longest settings file: its content travels in one request, which the transport bounds.
inline constexpr std::uint64_t kMaxSettingsFileSize = quon::remoting::kMaxRequestPayload;

// Reads the whole file at `path` into `list` (appending; JSON when `json`). An unreadable file is
// reported as such rather than read as empty, so that nothing is sent in its place.
SettingsFileFault ReadSettingsFile(quon::IServiceLocator* locator, const std::string& path, bool json,
                                   settings::SettingsChangeList& list);

// ReadSettingsFile, with its faults thrown as Exception: "File does not exist", "Could not read
// settings from file '<path>'", or "Settings file '<path>' is too large. Maximum allowed size: <bound>
// bytes".
template <class Exception>
void LoadSettingsFile(quon::IServiceLocator* locator, const std::string& path, bool json,
                      settings::SettingsChangeList& list);

// Readies the change list of a settings group: its settings type, then the whole settings file appended
// when one is named; a command with neither file nor change throws InvalidSettingsException "Could not
// parse provided settings". Each item is traced (masked) as key " : " value.
void PrepareSettingsChanges(quon::IServiceLocator* locator, quon::ITracer* tracer, quon::types::serid_t type,
                            const std::string& file, bool json, settings::SettingsChangeList& changes);

// The answer of a settings group's change operation: the refusals thrown, otherwise the messages as the
// text and `code` as the result. With `acceptable`, the cloud statement refusal is one of them too.
CommandResult MapSettingsChangeResult(result_t code, const ValidationMessages& messages, bool acceptable);

// Sends a readied change list to operation `Set` of group handler I, which takes (changes, messages,
// options, note) with no options and an empty note; the answer as MapSettingsChangeResult gives it
// (no cloud statement refusal), traced after `traceHead`.
template <class I, auto Set, std::size_t N>
CommandResult SendGroupChanges(quon::ITracer* tracer, quon::IServiceLocator* remote, const CallSite& site,
                               const char (&noInterface)[N], const char* traceHead,
                               const settings::SettingsChangeList& changes) {
  const quon::objptr_t<I> handler = GetServiceInterface<I>(remote, site, noInterface);
  ValidationMessages messages;
  OptionalNote note;
  const CommandResult result =
      MapSettingsChangeResult((handler.Get()->*Set)(changes, messages, nullptr, &note), messages, false);
  TraceLine(tracer, quon::traceLevelDetail, {traceHead + result.text});
  return result;
}

// `settings` as key=value text, only the named ones when `names` is not empty. Names that match
// nothing throw InvalidSettingsException "Unknown setting(s): ...".
std::string RenderSettingsText(quon::IServiceLocator* locator, const quon::any_struct_t& settings,
                               const std::vector<std::string>& names);

// Shows `settings` as key=value text (only the named ones when `names` is not empty) or as JSON, in the
// result's text or, with a file, in that file, which is written only once the whole text is ready.
// A holder without structure gives 0x8000004b and no text. Names that match nothing throw
// InvalidSettingsException "Unknown setting(s): ...".
CommandResult ShowSettings(quon::IServiceLocator* locator, const quon::any_struct_t& settings,
                           const std::vector<std::string>& names, bool json, const std::string& file);

// `text` into the file (created or emptied) when `file` is named, else into the result.
void DeliverText(CommandResult& result, const std::string& file, const std::string& text);

}  // namespace vesk::remote_actions
