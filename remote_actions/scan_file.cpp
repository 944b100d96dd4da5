// The scan-file action: checks the paths and the action word here, then creates, follows and reads
// the service's scan task.
#include "remote_actions/scan_file.h"

#include <sys/stat.h>

#include <array>
#include <sstream>
#include <string_view>
#include <utility>

#include "localization/message_format.h"
#include "quon/containers/optional.h"
#include "quon/exceptions/exceptions.h"
#include "quon/paths/paths.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/scan_task_steps.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/scan_file";
// The source lines the traces must show, fixed by the action's description, not where the calls stand.
constexpr CallSite kFactorySite{kSource, 101};
constexpr CallSite kTaskSite{kSource, 130};
constexpr std::size_t kPathLimit = 100;
constexpr const char* kClass = "vesk::remote_actions::ScanFile::";

struct ScanActionName {
  std::int32_t value;
  std::string_view text;
};

constexpr std::array kScanActionNames = {
    ScanActionName{0, "Disinfect"},   ScanActionName{0, "Cure"}, ScanActionName{1, "Remove"},
    ScanActionName{2, "Recommended"}, ScanActionName{3, "Skip"}, ScanActionName{4, "Block"},
    ScanActionName{5, "Allow"},
};

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

void Trace(quon::ITracer* tracer, std::string_view operation) {
  TraceSignature(tracer, std::string(kClass) + std::string(operation));
}

ScanPathList CheckedPaths(quon::ITracer* tracer, const std::vector<std::string>& paths) {
  ScanPathList checked;
  for (const std::string& path : paths) {
    struct stat status {};
    if (QUON_FAILED(quon::LStatLongPath(path.c_str(), status))) {
      TraceLine(tracer, quon::traceLevelError, {"path '", path, "' doesn't exist"});
      throw InvalidPathException(FormatMessage(msg::InvalidPath1, 0, path));
    }
    checked.push_back(quon::types::string8_t(path.c_str()));
  }
  return checked;
}

}  // namespace

ScanFile::ScanFile(quon::IServiceLocator* locator) : ISubscription(locator) {
  TraceSignature(GetTracer(), "vesk::remote_actions::ScanFile::ScanFile(quon::IServiceLocator*)");
}

void ScanFile::SetPathList(std::vector<std::string>&& paths) {
  Trace(GetTracer(), "SetPathList(std::vector<std::string>&&)");
  paths_ = std::move(paths);
}

void ScanFile::SetAction(const std::string& value) {
  Trace(GetTracer(), "SetAction(const std::string&)");
  action_ = value;
}

void ScanFile::SetSettings(const quon::any_struct_t& settings) {
  Trace(GetTracer(), "SetSettings(const quon::any_struct_t&)");
  if (&settings == &settings_) return;
  if (!settings.type() || !settings.object()) {
    settings_.reset();
    return;
  }
  settings_ = quon::any_struct_t(settings);
}

void ScanFile::SetVarnelCallback(VarnelEventReceiver&& callback) {
  Trace(GetTracer(), "SetVarnelCallback(vesk::remote_actions::ScanFile::VarnelEventReceiver&&)");
  callback_ = std::move(callback);
}

void ScanFile::SetEventFilter(EventFilter&& filter) {
  Trace(GetTracer(), "SetEventFilter(vesk::EventFilter&&)");
  filter_ = std::move(filter);
}

quon::any_struct_t ScanFile::GetTaskStatistics() const {
  Trace(GetTracer(), "GetTaskStatistics() const");
  if (!statistics_.type() || !statistics_.object()) return {};
  return quon::any_struct_t(statistics_);
}

std::optional<std::int32_t> ScanFile::ScanActionValue(const std::string& word) {
  for (const ScanActionName& row : kScanActionNames)
    if (EqualsIgnoringAsciiCase(word, row.text)) return row.value;
  return std::nullopt;
}

CommandResult ScanFile::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(),
                 "virtual vesk::CommandResult vesk::remote_actions::ScanFile::Exec(quon::IServiceLocator*)");
  CommandResult result;
  if (paths_.size() >= kPathLimit)
    throw InvalidSyntaxException(FormatMessage(msg::NumberOfPathMustBeLessThanMax1, 0, kPathLimit));
  quon::optional<std::int32_t> scanAction;
  if (!action_.empty()) {
    const std::optional<std::int32_t> value = ScanActionValue(action_);
    if (!value) throw InvalidSettingsException(FormatMessage(msg::UnknownOption2, 0, "--action", action_));
    scanAction = *value;
  }
  const ScanPathList paths = CheckedPaths(GetTracer(), paths_);
  const TaskReleaser releaser(scanTask_);

  {
    const quon::objptr_t<IVeskScanFileFactory> factory = GetScanFactory<IVeskScanFileFactory>(
        remote, kFactorySite, "Cannot get interface IVeskScanFileFactory");
    OptionalScanCreateNote note;
    CheckScanCreated(GetTracer(), factory->Create(settings_, paths, scanAction, scanTask_.Ref(), note));
  }
  interrupted_ = false;
  RunScanTask(*this, *scanTask_, filter_, remote, kTaskSite);

  if (callback_ && interrupted_) {
    result.code = quon::errOperationCancelled;
    return result;
  }
  const result_t fetched = scanTask_->GetStatistics(statistics_);
  if (QUON_FAILED(fetched))
    throw quon::AppendExceptionText(quon::CheckResultFailedException(kSource, 168, fetched),
                                    "Cannot get statistics for scan file task");
  std::ostringstream text;
  if (PrintHeldStatistics(statistics_, text, result.code)) result.text = text.str();
  return result;
}

result_t ScanFile::HandleEvent(const Event& event) {
  TraceSignature(GetTracer(),
                 "virtual result_t vesk::remote_actions::ScanFile::HandleEvent(const vesk::Event&)");
  if (callback_) callback_(event);
  if (IsStoppedEvent(GetTracer(), event)) Stop();
  return quon::sOk;
}

void ScanFile::HandleInterrupt() {
  TraceSignature(GetTracer(), "virtual void vesk::remote_actions::ScanFile::HandleInterrupt()");
  if (interrupted_) {
    TraceLine(GetTracer(), quon::traceLevelDetail, {"operation interrupted already"});
    return;
  }
  interrupted_ = true;
  TraceLine(GetTracer(), quon::traceLevelDetail, {"Task stopped by user. Try to stop task in TM"});
  const result_t stopped = scanTask_->Stop();
  if (QUON_FAILED(stopped))
    throw quon::AppendExceptionText(quon::CheckResultFailedException(kSource, 190, stopped),
                                    "Cannot stop scan file task");
}

}  // namespace vesk::remote_actions
