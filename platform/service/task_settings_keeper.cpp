// The tasks' settings and schedules of the stand-in service.
#include "platform/service/task_settings_keeper.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/service/change_lists.h"
#include "platform/service/held_structures.h"
#include "platform/service/service_tasks.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/task_manager.h"
#include "vesk_common/interfaces/task_records.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/settings/settings_update.h"
#include "vesk_common/task_settings/task_defaults.h"
#include "vesk_common/task_settings/task_settings.h"

namespace service {
namespace {

using vesk::settings::SettingsChangeList;

constexpr result_t kInvalid = quon::MakeResult(0x80000046);
// RuleType counts these from 0; a schedule change may name the rule instead of numbering it.
constexpr std::string_view kRuleTypeNames[] = {"Once",     "Monthly", "Weekly", "Daily", "Hourly",
                                               "Minutely", "Manual",  "BR",     "PS"};
constexpr std::uint32_t kLastRuleType = std::size(kRuleTypeNames) - 1;
constexpr std::string_view kRuleTypeKey = "RuleType";

// The rule number for a rule name, the text itself otherwise.
std::string_view RuleTypeValue(std::string_view value) {
  static const std::string numbers[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8"};
  for (std::uint32_t rule = 0; rule <= kLastRuleType; ++rule)
    if (value == kRuleTypeNames[rule]) return numbers[rule];
  return value;
}

std::string Text(const quon::types::string8_t& text) { return std::string(text.data(), text.size()); }

// The scan scope edits of one settings structure: paths are added once and removed where they are.
template <class T>
bool EditScanLists(T& settings, const vesk::settings::ScanSettingsChangeList& edits,
                   vesk::ValidationMessages& messages) {
  bool valid = true;
  for (const vesk::settings::ScanSettingsChange& edit : edits) {
    const std::string path = Text(edit.Value);
    const auto samePath = [&](const auto& entry) { return Text(entry.AreaPath) == path; };
    const bool paths = edit.Target == vesk::settings::kScanTargetPath;
    if (edit.Operation == vesk::settings::kScanOperationAdd) {
      if (path.empty() || path.front() != '/') {
        AddMessage(messages, vesk::msg::InvalidValue1Settings2,
                   {path, paths ? "ScanScope" : "ExcludedFromScanScope"});
        valid = false;
      } else if (paths && std::none_of(settings.ScanScope.begin(), settings.ScanScope.end(), samePath)) {
        vesk::settings::ScanArea area;
        area.UseScanArea = true;
        area.AreaPath = edit.Value;
        area.AreaMask.push_back(quon::types::string8_t("*"));
        settings.ScanScope.push_back(std::move(area));
      } else if (!paths && std::none_of(settings.ExcludedFromScanScope.begin(),
                                        settings.ExcludedFromScanScope.end(), samePath)) {
        vesk::settings::ExcludedArea area;
        area.AreaPath = edit.Value;
        area.AreaMask.push_back(quon::types::string8_t("*"));
        settings.ExcludedFromScanScope.push_back(std::move(area));
      }
      continue;
    }
    const auto remove = [&](auto& list) {
      const auto kept = std::remove_if(list.begin(), list.end(), samePath);
      if (kept == list.end()) return false;
      while (list.end() != kept) list.erase(list.end() - 1);
      return true;
    };
    if (!(paths ? remove(settings.ScanScope) : remove(settings.ExcludedFromScanScope))) {
      AddMessage(messages, vesk::msg::CannotDeletePathFromSettings);
      valid = false;
    }
  }
  return valid;
}

// `visit` applied to the settings of a task type with scan paths and exclusions; nullopt for any other.
template <class Visit>
std::optional<bool> WithScanLists(const quon::any_struct_t& holder, Visit visit) {
  namespace S = vesk::settings;
  switch (holder.type()->serid) {
    case S::OasTaskSettings::SERID:
      return visit(*quon::AnyPtrCast<S::OasTaskSettings>(holder));
    case S::OdsTaskSettings::SERID:
      return visit(*quon::AnyPtrCast<S::OdsTaskSettings>(holder));
    case S::OafimTaskSettings::SERID:
      return visit(*quon::AnyPtrCast<S::OafimTaskSettings>(holder));
    case S::OdfimTaskSettings::SERID:
      return visit(*quon::AnyPtrCast<S::OdfimTaskSettings>(holder));
    case S::AntiCryptorTaskSettings::SERID:
      return visit(*quon::AnyPtrCast<S::AntiCryptorTaskSettings>(holder));
    default:
      return std::nullopt;
  }
}

bool EditScanScope(quon::any_struct_t& holder, const vesk::settings::ScanSettingsChangeList& edits,
                   vesk::ValidationMessages& messages) {
  const std::optional<bool> edited =
      WithScanLists(holder, [&](auto& settings) { return EditScanLists(settings, edits, messages); });
  if (edited) return *edited;
  AddMessage(messages, vesk::msg::UnsupportedSetting1, {"ScanScope"});
  return false;
}

// A scan that leaves out the root directory leaves out the whole file system.
bool ExcludesWholeFileSystem(const quon::any_struct_t& holder) {
  return WithScanLists(holder,
                       [](const auto& settings) {
                         return std::any_of(settings.ExcludedFromScanScope.begin(),
                                            settings.ExcludedFromScanScope.end(),
                                            [](const auto& area) { return Text(area.AreaPath) == "/"; });
                       })
      .value_or(false);
}

}  // namespace

result_t TaskSettingsKeeper::Defaults(const ServiceTask& task, quon::any_struct_t& settings) {
  return vesk::settings::MakeDefaultTaskSettings(tools_, quon::ConvertUtf8ToUtf16(task.name),
                                                 quon::ConvertUtf8ToUtf16(task.type), settings);
}

result_t TaskSettingsKeeper::Encode(const quon::any_struct_t& settings, std::vector<std::uint8_t>& stored) {
  return StructureToBytes(tools_, settings, stored);
}

result_t TaskSettingsKeeper::Decode(const std::vector<std::uint8_t>& stored, quon::any_struct_t& base) {
  if (stored.empty()) return quon::sOk;
  quon::any_struct_t loaded;
  const result_t read = StructureFromBytes(tools_, stored, loaded);
  if (QUON_FAILED(read)) return read;
  if (!loaded.type() || loaded.type()->serid != base.type()->serid) return quon::errUnexpectedSettings;
  base = std::move(loaded);
  return quon::sOk;
}

result_t TaskSettingsKeeper::Settings(const ServiceTask& task, quon::any_struct_t& out) {
  quon::any_struct_t settings;
  const result_t made = Defaults(task, settings);
  if (QUON_FAILED(made)) return made;
  const result_t decoded = Decode(task.settings, settings);
  if (QUON_FAILED(decoded)) return decoded;
  out = std::move(settings);
  return quon::sOk;
}

result_t TaskSettingsKeeper::Schedule(const ServiceTask& task, quon::any_struct_t& out) {
  quon::any_struct_t schedule = vesk::settings::MakeSettingsAny(tools_, vesk::TaskSchedule{});
  const result_t decoded = Decode(task.schedule, schedule);
  if (QUON_FAILED(decoded)) return decoded;
  out = std::move(schedule);
  return quon::sOk;
}

result_t TaskSettingsKeeper::Reset(ServiceTask& task) {
  quon::any_struct_t defaults;
  const result_t made = Defaults(task, defaults);
  if (QUON_FAILED(made)) return made;
  task.settings.clear();
  task.settingsTypeId = defaults.type()->serid;
  return quon::sOk;
}

result_t TaskSettingsKeeper::Change(ServiceTask& task, const SettingsChangeList& changes,
                                    vesk::ValidationMessages& messages) {
  quon::any_struct_t changed;
  const result_t current = Settings(task, changed);
  if (QUON_FAILED(current)) return current;
  const bool excludedEverything = ExcludesWholeFileSystem(changed);
  if (!changes.Items.empty() || changes.ReplaceNested) {
    quon::any_struct_t updated;
    const SettingsChangeList typed = RetypedChanges(changes, changed.type()->serid);
    if (QUON_FAILED(vesk::tools::UpdateSettings(tools_, changed, typed, updated, messages))) return kInvalid;
    changed = std::move(updated);
  }
  if (changes.ScanChanges.has_value() && !EditScanScope(changed, *changes.ScanChanges, messages))
    return kInvalid;
  // Switching a task's protection off for everything is taken only when the administrator said so.
  if (!changes.ServiceFlag && !excludedEverything && ExcludesWholeFileSystem(changed)) {
    AddMessage(messages, vesk::msg::ExplicitAcceptRequired);
    return vesk::task_result::ExplicitAcceptRequired;
  }
  return Keep(task, changed);
}

result_t TaskSettingsKeeper::Replace(ServiceTask& task, const quon::any_struct_t& settings,
                                     vesk::ValidationMessages& messages) {
  quon::any_struct_t current;
  const result_t found = Settings(task, current);
  if (QUON_FAILED(found)) return found;
  if (!settings.object() || !settings.type() || settings.type()->serid != current.type()->serid) {
    AddMessage(messages, vesk::msg::UnknownTypeOfSettings);
    return kInvalid;
  }
  return Keep(task, settings);
}

result_t TaskSettingsKeeper::Keep(ServiceTask& task, const quon::any_struct_t& settings) {
  std::vector<std::uint8_t> stored;
  const result_t encoded = Encode(settings, stored);
  if (QUON_FAILED(encoded)) return encoded;
  task.settings = std::move(stored);
  task.settingsTypeId = settings.type()->serid;
  return quon::sOk;
}

result_t TaskSettingsKeeper::ChangeSchedule(ServiceTask& task, const SettingsChangeList& changes,
                                            vesk::ValidationMessages& messages) {
  quon::any_struct_t current;
  const result_t found = Schedule(task, current);
  if (QUON_FAILED(found)) return found;
  quon::any_struct_t updated;
  const SettingsChangeList typed =
      RetypedChanges(changes, vesk::TaskSchedule::SERID, [](std::string_view key, std::string_view value) {
        return key == kRuleTypeKey ? RuleTypeValue(value) : value;
      });
  if (QUON_FAILED(vesk::tools::UpdateSettings(tools_, current, typed, updated, messages))) return kInvalid;
  const vesk::TaskSchedule& schedule = *quon::AnyPtrCast<vesk::TaskSchedule>(updated);
  if (schedule.RuleType > kLastRuleType) {
    AddMessage(messages, vesk::msg::InvalidValue1Settings2,
               {std::to_string(schedule.RuleType), kRuleTypeKey});
    return kInvalid;
  }
  return Encode(updated, task.schedule);
}

}  // namespace service
