// The tasks' settings and schedules of the stand-in service.
#include "platform/service/task_settings_keeper.h"

#include <sys/stat.h>

#include <algorithm>
#include <iterator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/service/service_tasks.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/task_records.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/settings/settings_json_reader.h"
#include "vesk_common/settings/settings_json_writer.h"
#include "vesk_common/settings/settings_update.h"
#include "vesk_common/task_settings/task_defaults.h"
#include "vesk_common/task_settings/task_settings.h"

namespace service {
namespace {

using vesk::settings::SettingsChangeList;

constexpr result_t kInvalid = quon::MakeResult(0x80000046);
constexpr result_t kNoSettings = quon::MakeResult(0x80000042);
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

SettingsChangeList Retyped(const SettingsChangeList& changes, quon::types::serid_t type) {
    SettingsChangeList copy;
    copy.TypeId = type;
    for (const vesk::settings::SettingsChangeItem& item : changes.Items)
        copy.Append(std::string_view(item.Key.data(), item.Key.size()),
                    std::string_view(item.Value.data(), item.Value.size()));
    copy.ReplaceNested = changes.ReplaceNested;
    return copy;
}

void AddMessage(vesk::ValidationMessages& messages, vesk::Msg id, std::string_view argument = {}) {
    vesk::TrMessage message(id);
    if (!argument.empty()) vesk::AddMessageArgument(message, quon::types::string8_t(argument.data(), argument.size()));
    messages.push_back(std::move(message));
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
                AddMessage(messages, vesk::msg::InvalidValue1Settings2, path);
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

bool EditScanScope(quon::any_struct_t& holder, const vesk::settings::ScanSettingsChangeList& edits,
                   vesk::ValidationMessages& messages) {
    namespace S = vesk::settings;
    switch (holder.type()->serid) {
    case S::OasTaskSettings::SERID: return EditScanLists(*quon::AnyPtrCast<S::OasTaskSettings>(holder), edits, messages);
    case S::OdsTaskSettings::SERID: return EditScanLists(*quon::AnyPtrCast<S::OdsTaskSettings>(holder), edits, messages);
    case S::OafimTaskSettings::SERID:
        return EditScanLists(*quon::AnyPtrCast<S::OafimTaskSettings>(holder), edits, messages);
    case S::OdfimTaskSettings::SERID:
        return EditScanLists(*quon::AnyPtrCast<S::OdfimTaskSettings>(holder), edits, messages);
    case S::AntiCryptorTaskSettings::SERID:
        return EditScanLists(*quon::AnyPtrCast<S::AntiCryptorTaskSettings>(holder), edits, messages);
    default: AddMessage(messages, vesk::msg::UnsupportedSetting1, "ScanScope"); return false;
    }
}

result_t WriteJson(quon::IServiceLocator* tools, const quon::any_struct_t& settings, const std::string& path) {
    std::ostringstream text;
    const result_t written = vesk::tools::WriteSettingsJson(tools, settings, text);
    if (QUON_FAILED(written)) return written;
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.flush();
        if (!out) return quon::eFail;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0 ? quon::sOk : quon::eFail;
}

// `base` with the saved file's values over it; `base` stays as it is when there is no file.
void ReadJson(quon::IServiceLocator* tools, const std::string& path, quon::any_struct_t& base) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return;
    SettingsChangeList saved;
    vesk::ValidationMessages ignored;
    quon::any_struct_t loaded;
    if (QUON_SUCCEEDED(vesk::tools::json::LoadChangeListJson(tools, path, saved))) {
        saved.TypeId = base.type()->serid;
        if (QUON_SUCCEEDED(vesk::tools::UpdateSettings(tools, base, saved, loaded, ignored))) {
            base = std::move(loaded);
            return;
        }
    }
    std::fprintf(stderr, "velt-starter: cannot read %s, the task keeps its defaults\n", path.c_str());
    std::rename(path.c_str(), (path + ".damaged").c_str());
}

}  // namespace

TaskSettingsKeeper::TaskSettingsKeeper(quon::IServiceLocator* tools, std::string stateDirectory)
    : tools_(tools), stateDirectory_(std::move(stateDirectory)) {}

std::string TaskSettingsKeeper::PathOf(const ServiceTask& task, const char* part) const {
    return stateDirectory_ + "/task-" + std::to_string(task.id) + "." + part + ".json";
}

result_t TaskSettingsKeeper::Defaults(const ServiceTask& task, quon::any_struct_t& settings) {
    return vesk::settings::MakeDefaultTaskSettings(tools_, quon::ConvertUtf8ToUtf16(task.name),
                                                   quon::ConvertUtf8ToUtf16(task.type), settings);
}

TaskSettingsKeeper::Kept* TaskSettingsKeeper::Find(const ServiceTask& task) {
    const auto found = kept_.find(task.id);
    if (found != kept_.end()) return &found->second;
    Kept kept;
    if (QUON_FAILED(Defaults(task, kept.settings))) return nullptr;
    kept.schedule = vesk::settings::MakeSettingsAny(tools_, vesk::TaskSchedule{});
    ReadJson(tools_, PathOf(task, "settings"), kept.settings);
    ReadJson(tools_, PathOf(task, "schedule"), kept.schedule);
    return &kept_.emplace(task.id, std::move(kept)).first->second;
}

void TaskSettingsKeeper::Save(const ServiceTask& task, const Kept& kept) {
    if (QUON_FAILED(WriteJson(tools_, kept.settings, PathOf(task, "settings"))) ||
        QUON_FAILED(WriteJson(tools_, kept.schedule, PathOf(task, "schedule"))))
        std::fprintf(stderr, "velt-starter: cannot save the settings of task %llu: %s\n",
                     static_cast<unsigned long long>(task.id), std::strerror(errno));
}

result_t TaskSettingsKeeper::Settings(const ServiceTask& task, quon::any_struct_t& out) {
    std::lock_guard lock(mutex_);
    const Kept* kept = Find(task);
    if (!kept) return kNoSettings;
    out = kept->settings;
    return quon::sOk;
}

result_t TaskSettingsKeeper::Reset(const ServiceTask& task) {
    std::lock_guard lock(mutex_);
    Kept* kept = Find(task);
    if (!kept) return kNoSettings;
    quon::any_struct_t defaults;
    const result_t made = Defaults(task, defaults);
    if (QUON_FAILED(made)) return made;
    kept->settings = std::move(defaults);
    Save(task, *kept);
    return quon::sOk;
}

result_t TaskSettingsKeeper::Change(const ServiceTask& task, const SettingsChangeList& changes,
                                    vesk::ValidationMessages& messages) {
    std::lock_guard lock(mutex_);
    Kept* kept = Find(task);
    if (!kept) return kNoSettings;
    quon::any_struct_t changed = kept->settings;
    if (!changes.Items.empty() || changes.ReplaceNested) {
        quon::any_struct_t updated;
        const SettingsChangeList typed = Retyped(changes, changed.type()->serid);
        if (QUON_FAILED(vesk::tools::UpdateSettings(tools_, changed, typed, updated, messages))) return kInvalid;
        changed = std::move(updated);
    }
    if (changes.ScanChanges.has_value() && !EditScanScope(changed, *changes.ScanChanges, messages)) return kInvalid;
    kept->settings = std::move(changed);
    Save(task, *kept);
    return quon::sOk;
}

result_t TaskSettingsKeeper::Replace(const ServiceTask& task, const quon::any_struct_t& settings,
                                     vesk::ValidationMessages& messages) {
    std::lock_guard lock(mutex_);
    Kept* kept = Find(task);
    if (!kept) return kNoSettings;
    if (!settings.object() || !settings.type() || settings.type()->serid != kept->settings.type()->serid) {
        AddMessage(messages, vesk::msg::UnknownTypeOfSettings);
        return kInvalid;
    }
    kept->settings = settings;
    Save(task, *kept);
    return quon::sOk;
}

result_t TaskSettingsKeeper::ChangeSchedule(const ServiceTask& task, const SettingsChangeList& changes,
                                            vesk::ValidationMessages& messages) {
    std::lock_guard lock(mutex_);
    Kept* kept = Find(task);
    if (!kept) return kNoSettings;
    quon::any_struct_t updated;
    SettingsChangeList typed;
    typed.TypeId = vesk::TaskSchedule::SERID;
    typed.ReplaceNested = changes.ReplaceNested;
    for (const vesk::settings::SettingsChangeItem& item : changes.Items) {
        const std::string_view key(item.Key.data(), item.Key.size());
        const std::string_view value(item.Value.data(), item.Value.size());
        typed.Append(key, key == kRuleTypeKey ? RuleTypeValue(value) : value);
    }
    if (QUON_FAILED(vesk::tools::UpdateSettings(tools_, kept->schedule, typed, updated, messages))) return kInvalid;
    const vesk::TaskSchedule& schedule = *quon::AnyPtrCast<vesk::TaskSchedule>(updated);
    if (schedule.RuleType > kLastRuleType) {
        AddMessage(messages, vesk::msg::InvalidValue1Settings2, std::to_string(schedule.RuleType));
        return kInvalid;
    }
    kept->schedule = std::move(updated);
    Save(task, *kept);
    return quon::sOk;
}

result_t TaskSettingsKeeper::Schedule(const ServiceTask& task, quon::any_struct_t& out) {
    std::lock_guard lock(mutex_);
    const Kept* kept = Find(task);
    if (!kept) return kNoSettings;
    out = kept->schedule;
    return quon::sOk;
}

}  // namespace service
