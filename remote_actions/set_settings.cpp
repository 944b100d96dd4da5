// The SetSettings action: a task's settings changed from words, a whole settings file or scan path and
// exclusion edits, or reset to their defaults; and its builder.
#include "remote_actions/set_settings.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/encoding/conversions.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/types/task_names.h"

namespace vesk::remote_actions {

namespace {

// Changes or resets the settings of one task. Exec looks the task up and checks its type, collects
// a change list from one source, and then either asks for the defaults or sends the list with the
// acceptance flag. The service answers a change with two results: the validation verdict is mapped
// first, then the operation's code, and both may add a warning to the same result text. The
// looked-up task record also decides whether path and exclusion edits are allowed.
constexpr const char* kSource = "remote_actions/set_settings";
constexpr result_t kValidationWarning = 1;

// The task types whose settings this command changes.
const std::vector<quon::types::string16_t>& SettableTaskTypes() {
  namespace T = TaskTypeName;
  // Built once, on first use, and shared by later calls. A type left out here is refused by
  // RequireSettableTask before any settings are read or sent.
  static const std::vector<quon::types::string16_t> types = {
      T::AntiCryptor, T::Backup, T::ContainerScan, T::DeviceControl,
      T::Firewall,    T::NTP,    T::InventoryScan, T::OAFIM,
      T::OAS,         T::ODFIM,  T::ODS,           T::Update,
      T::WTP,         T::RDS,    T::AppControl,    T::BehaviorDetection};
  return types;
}

// The task types whose scan paths and exclusions the sub-actions edit.
bool TakesSubActions(const quon::types::string16_t& type) {
  namespace T = TaskTypeName;
  // The list holds addresses, so the type names are compared without being copied. These five are
  // also in SettableTaskTypes, but not the reverse: ContainerScan can be set from words or a file,
  // yet takes no path or exclusion edits.
  for (const quon::types::string16_t* scanType : {&T::OAS, &T::OAFIM, &T::ODFIM, &T::AntiCryptor, &T::ODS})
    if (type == *scanType) return true;
  return false;
}

bool IsSettable(const quon::types::string16_t& type) {
  const auto& types = SettableTaskTypes();
  return std::find(types.begin(), types.end(), type) != types.end();
}

// Fills `info` for the caller, who needs the task's type and name later. The type is checked only
// after the lookup succeeded, because until then `info` holds nothing to rely on.
void RequireSettableTask(IVeskTaskManager& manager, const quon::types::string16_t& task, TaskInfo& info) {
  OptionalTaskDetail detail;
  const result_t found = manager.GetTaskInfo(task, info, detail);
  if (found == quon::errNotFound || found == quon::errNotSupported)
    throw TaskManagementException(FormatMessage(msg::TaskNotFound1, 0, quon::ConvertUtf16ToUtf8(task)));
  if (QUON_FAILED(found)) ThrowUnknownResult(found);
  if (!IsSettable(info.type))
    throw InvalidSettingsException(
        FormatMessage(msg::SettingsNotSupportedByTaskType1, 0, quon::ConvertUtf16ToUtf8(info.type)));
}

// The service's verdict on the change list, tested before the operation's own result.
void MapValidation(const SettingsValidationResult& validation, CommandResult& result) {
  const result_t code = validation.result;
  // The policy code is tested ahead of the general failure check, which would otherwise be free to
  // report it as invalid settings.
  if (code == kSettingsBlockedByPolicy)
    throw SettingsBlockedByPolicyException(RenderMessages(validation.messages));
  if (QUON_FAILED(code)) throw InvalidSettingsException(RenderMessages(validation.messages));
  // Comes after the failure check, so it catches this code only as one that QUON_FAILED does not
  // count as a failure.
  if (code == task_result::ExplicitAcceptRequired)
    throw ExplicitAcceptRequiredException(RenderMessages(validation.messages));
  // A warning does not stop the command: its text goes into the result, and MapOperationResult
  // still runs.
  if (code == kValidationWarning)
    result.text = FormatMessage(msg::Warning1, 0, RenderMessages(validation.messages));
}

void MapOperationResult(quon::ITracer* tracer, result_t code, const quon::types::string16_t& task,
                        CommandResult& result) {
  if (code == kSettingsBlockedByPolicy)
    throw TaskBlockedByPolicyException(
        FormatMessage(msg::SetTaskSettingsBlockedByPolicy1, 0, quon::ConvertUtf16ToUtf8(task)));
  // RequireSettableTask has already found the task, so this covers one that is gone by the time of
  // the call.
  if (code == quon::errNotFound)
    throw TaskManagementException(FormatMessage(msg::TaskNotFound1, 0, quon::ConvertUtf16ToUtf8(task)));
  if (code == task_result::InvalidState)
    throw InvalidTaskStateException(TranslationInnards::Tr(msg::CannotApplySettingsForNonStoppedTasks, 0));
  // Counts as success with a notice. A validation warning already in the text is kept, and the
  // newline separates the two; with no earlier text the notice starts at once. The return skips
  // the failure check below.
  if (code == task_result::RestartToApply) {
    if (!result.text.empty()) result.text += "\n";
    result.text += TranslationInnards::Tr(msg::Warning, 0) +
                   FormatMessage(msg::ConfigurationOptionChanged1, 0, std::string("BackupFolder"));
    return;
  }
  if (QUON_FAILED(code)) {
    TraceLine(tracer, quon::traceLevelDetail, {"Calling TaskManager::SetSettings failed"});
    ThrowUnknownResult(code);
  }
}

}  // namespace

SetSettings::SetSettings(quon::IServiceLocator* locator)
    : SettingsChangeAction(
          locator, "SetSettings",
          "virtual vesk::CommandResult vesk::remote_actions::SetSettings::Exec(quon::IServiceLocator*)") {}

void SetSettings::SetTask(const quon::types::string16_t& value) {
  TraceSetter("SetTask(const string16_t&)");
  task_ = value;
}

void SetSettings::SetSubActionsList(ScanSettingsSubActions& subActions) {
  TraceSetter("SetSubActionsList(ScanSettingsSubActions&)");
  subActions_ = std::move(subActions);
  // A moved-from multimap is valid but its content is unspecified, so clearing it is what makes
  // the promised empty argument certain.
  subActions.clear();
}

void SetSettings::SetResetToDefault(bool value) {
  TraceSetter("SetResetToDefault(bool)");
  resetToDefault_ = value;
}

void SetSettings::SetAccept(bool value) {
  TraceSetter("SetAccept(bool)");
  accept_ = value;
}

void SetSettings::ConstructSettings(settings::ScanSettingsChangeList& changes) const {
  TraceSignature(
      GetTracer(),
      "void vesk::remote_actions::SetSettings::ConstructSettings(vesk::settings::ScanSettingsChangeList&) "
      "const");
  using Row = std::pair<std::int32_t, std::int32_t>;
  // Each option stands for a pair of target and operation, so a new option needs a row here as
  // well as a place in the parser's sub-actions.
  static const std::unordered_map<std::string, Row> table = {
      {"--add-path", {settings::kScanTargetPath, settings::kScanOperationAdd}},
      {"--del-path", {settings::kScanTargetPath, settings::kScanOperationRemove}},
      {"--add-exclusion", {settings::kScanTargetExclusion, settings::kScanOperationAdd}},
      {"--del-exclusion", {settings::kScanTargetExclusion, settings::kScanOperationRemove}},
  };
  // The multimap's order decides, not the order typed: --del-path /a followed by --add-path /b
  // gives first the addition of /b, then the removal of /a.
  for (const auto& [option, argument] : subActions_) {
    const auto row = table.find(option);
    // The setter accepts any option name, so an unknown one is found only here, and it ends the
    // command instead of being skipped.
    if (row == table.end())
      throw quon::CheckFailedException(kSource, __LINE__, quon::ConvertUtf8ToUtf16(option));
    changes.push_back(settings::ScanSettingsChange{row->second.first, row->second.second,
                                                   quon::types::string8_t(argument.c_str())});
  }
}

settings::SettingsChangeList SetSettings::CollectChanges(const TaskInfo& task) {
  settings::SettingsChangeList toSend;
  // The sources are not merged. With a file, both words and sub-actions are ignored; with words,
  // the sub-actions are. With none of them the returned list is empty.
  if (!GetFile().empty()) {
    LoadSettingsFile<InvalidSettingsException>(GetServiceLocator(), GetFile(), GetJson(), toSend);
  } else if (!GetChanges().Empty()) {
    // Moves the words out of the action, so GetChanges should not be relied on for them
    // afterwards.
    toSend = std::move(EditChanges());
  } else if (!subActions_.empty()) {
    // The branch guarantees at least one sub-action, so begin() is valid. The message names only
    // the first in byte order, for instance --add-exclusion when --del-path was given too.
    if (!TakesSubActions(task.type))
      throw InvalidSettingsException(FormatMessage(
          msg::CannotApplyOptionToTask2, 0, subActions_.begin()->first, quon::ConvertUtf16ToUtf8(task.name)));
    settings::ScanSettingsChangeList scan;
    ConstructSettings(scan);
    toSend.ScanChanges.emplace(std::move(scan));
  }
  return toSend;
}

CommandResult SetSettings::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  const quon::objptr_t<IVeskTaskManager> manager = GetTaskManager(remote, {kSource, __LINE__});
  TaskInfo task;
  RequireSettableTask(*manager, task_, task);
  // Runs for a reset as well, so a file that cannot be loaded or an unsuitable sub-action stops
  // the command before the reset is requested.
  settings::SettingsChangeList toSend = CollectChanges(task);
  CommandResult result;
  OptionalTaskDetail detail;
  result_t code = quon::sOk;
  if (resetToDefault_) {
    // The collected list plays no part here, and as there is no validation, only the operation's
    // code is mapped.
    code = manager->SetDefaultSettings(task_, detail);
  } else {
    // Set before the trace and the call, on the list itself, because the call has no separate
    // argument for the acceptance.
    toSend.ServiceFlag = accept_;
    TraceChanges(GetTracer(), toSend, " = ");
    SettingsValidationResult validation;
    code = manager->SetSettings(task_, toSend, validation, detail);
    // Must precede MapOperationResult: a rejected list then reports the validation messages rather
    // than a bare operation code, and a warning is in place before the restart notice is appended.
    MapValidation(validation, result);
  }
  MapOperationResult(GetTracer(), code, task_, result);
  return result;
}

quon::objptr_t<IAction> MakeSetSettingsAction(quon::IServiceLocator* locator, const std::string& task,
                                              const std::string& file, bool resetToDefault, bool accept,
                                              bool json, settings::SettingsChangeList& list,
                                              ScanSettingsSubActions& subActions) {
  return MakeConfiguredAction<SetSettings>(locator, [&](SetSettings& action) {
    // Done first, so a task name that cannot be converted throws before the list and sub-actions
    // are taken from the caller.
    action.SetTask(quon::ConvertUtf8ToUtf16(task));
    action.SetFile(file);
    action.SetSettingList(list);
    action.SetSubActionsList(subActions);
    action.SetResetToDefault(resetToDefault);
    action.SetAccept(accept);
    if (json) action.SetJson();
  });
}

}  // namespace vesk::remote_actions
