// The product settings of the stand-in service.
#include "platform/service/product_settings.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/app_core/settings/type_registry.h"
#include "quon/base/objptr.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/app_settings_handler.h"
#include "vesk_common/interfaces/policy_manager.h"
#include "vesk_common/interfaces/product_settings.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/settings/settings_ini_reader.h"
#include "vesk_common/settings/settings_text.h"
#include "vesk_common/settings/settings_update.h"
#include "vesk_common/task_settings/task_settings_types.h"
#include "vesk_common/types/enum_value_names.h"

namespace service {
namespace {

using vesk::settings::SettingsChangeList;

constexpr const char* kSettingsFile = "product-settings.ini";
constexpr std::string_view kVersionKey = "SettingsVersion";

quon::abi_v1_allocator ToolsAllocator(quon::IServiceLocator* tools) {
    quon::objptr_t<quon::IAllocator> allocator;
    if (QUON_FAILED(quon::GetInterface(tools, allocator.Ref()))) throw std::bad_alloc();
    return quon::abi_v1_allocator(allocator.Get());
}

template <class T>
quon::any_struct_t Hold(quon::IServiceLocator* tools, const T& value) {
    quon::any_struct_t holder;
    quon::any_struct_t::create(holder, &value, T::typeInfo, ToolsAllocator(tools));
    return holder;
}

// The same items under the type the keeper applies them to; the list itself travels const.
SettingsChangeList Retyped(const SettingsChangeList& changes, quon::types::serid_t type) {
    SettingsChangeList copy;
    copy.TypeId = type;
    for (const vesk::settings::SettingsChangeItem& item : changes.Items)
        copy.Append(std::string_view(item.Key.data(), item.Key.size()),
                    std::string_view(item.Value.data(), item.Value.size()));
    copy.ReplaceNested = changes.ReplaceNested;
    copy.ServiceFlag = changes.ServiceFlag;
    return copy;
}

void AddMessage(vesk::ValidationMessages& messages, vesk::Msg id) { messages.push_back(vesk::TrMessage(id)); }

// The settings version the list names; 0 when it names none or the value is no number.
std::uint64_t NamedVersion(const SettingsChangeList& changes) {
    std::uint64_t version = 0;
    for (const vesk::settings::SettingsChangeItem& item : changes.Items) {
        if (std::string_view(item.Key.data(), item.Key.size()) != kVersionKey) continue;
        const std::string text(item.Value.data(), item.Value.size());
        char* end = nullptr;
        errno = 0;
        const unsigned long long read = std::strtoull(text.c_str(), &end, 10);
        if (!text.empty() && *end == '\0' && errno == 0) version = read;
    }
    return version;
}

bool TurnsCloudNetworkOn(const vesk::AppSettings& before, const vesk::AppSettings& after) {
    return after.UseHVN != before.UseHVN && after.UseHVN != vesk::types::HvnUsage::No;
}

quon::types::serid_t GroupType(SettingsGroup group) {
    switch (group) {
    case SettingsGroup::App: return vesk::AppSettings::SERID;
    case SettingsGroup::Container: return vesk::ContainerSettings::SERID;
    case SettingsGroup::Net: return vesk::NetSettings::SERID;
    }
    return 0;
}

// Applies one group's changes through its own structure and puts the result into the bundle.
template <class T>
result_t ApplyGroup(quon::IServiceLocator* tools, T& member, const SettingsChangeList& changes,
                    vesk::ValidationMessages& messages) {
    const quon::any_struct_t current = Hold(tools, member);
    quon::any_struct_t updated;
    const result_t applied = vesk::tools::UpdateSettings(tools, current, changes, updated, messages);
    if (QUON_FAILED(applied)) return applied;
    member = *quon::AnyPtrCast<T>(updated);
    return quon::sOk;
}

}  // namespace

void RegisterProductSettingsTypes() {
    platform::settings::RegisterSerializableTypes({&vesk::AppSettingsTypeInfo, &vesk::ContainerSettingsTypeInfo,
                                                   &vesk::NetSettingsTypeInfo, &vesk::ExportedSettingsTypeInfo});
    for (const quon::SerObjTypeInfo* type : vesk::settings::TaskSettingsTypes())
        platform::settings::RegisterSerializableTypes({type});
}

ProductSettings::ProductSettings(quon::IServiceLocator* tools, std::string stateDirectory, bool underPolicy)
    : tools_(tools), stateDirectory_(std::move(stateDirectory)), underPolicy_(underPolicy) {
    current_.SettingsVersion = kCurrentSettingsVersion;
    Load();
}

result_t ProductSettings::Get(SettingsGroup group, quon::any_struct_t& out) {
    std::lock_guard lock(mutex_);
    switch (group) {
    case SettingsGroup::App: out = Hold(tools_, current_.AppSettings); break;
    case SettingsGroup::Container: out = Hold(tools_, current_.ContainerSettings); break;
    case SettingsGroup::Net: out = Hold(tools_, current_.NetSettings); break;
    }
    return quon::sOk;
}

result_t ProductSettings::Apply(const vesk::ExportedSettings& base, quon::types::serid_t type,
                                const SettingsChangeList& changes, vesk::ExportedSettings& out,
                                vesk::ValidationMessages& messages) {
    out = base;
    const SettingsChangeList typed = Retyped(changes, type);
    switch (type) {
    case vesk::AppSettings::SERID: return ApplyGroup(tools_, out.AppSettings, typed, messages);
    case vesk::ContainerSettings::SERID: return ApplyGroup(tools_, out.ContainerSettings, typed, messages);
    case vesk::NetSettings::SERID: return ApplyGroup(tools_, out.NetSettings, typed, messages);
    default: return ApplyGroup(tools_, out, typed, messages);
    }
}

result_t ProductSettings::Change(SettingsGroup group, const SettingsChangeList& changes,
                                 vesk::ValidationMessages& messages, bool acceptHvn) {
    if (underPolicy_) {
        AddMessage(messages, vesk::msg::OperationBlockedByPolicy);
        return vesk::kSettingsBlockedByPolicy;
    }
    const quon::types::serid_t type = GroupType(group);
    if (changes.TypeId != 0 && changes.TypeId != type) {
        AddMessage(messages, vesk::msg::UnknownTypeOfSettings);
        return vesk::kSettingsInvalid;
    }
    std::lock_guard lock(mutex_);
    vesk::ExportedSettings changed;
    if (QUON_FAILED(Apply(current_, type, changes, changed, messages))) return vesk::kSettingsInvalid;
    if (group == SettingsGroup::App && !acceptHvn && TurnsCloudNetworkOn(current_.AppSettings, changed.AppSettings))
        return vesk::kHvnStatementNotAccepted;
    current_ = std::move(changed);
    Save();
    return quon::sOk;
}

result_t ProductSettings::Export(quon::any_struct_t& out) {
    std::lock_guard lock(mutex_);
    out = Hold(tools_, current_);
    return quon::sOk;
}

result_t ProductSettings::Import(const SettingsChangeList& changes, vesk::ValidationMessages& messages) {
    if (underPolicy_) {
        AddMessage(messages, vesk::msg::OperationBlockedByPolicy);
        return vesk::kOperationBlockedByPolicy;
    }
    if (NamedVersion(changes) > kCurrentSettingsVersion) return vesk::kImportNewerVersion;
    std::lock_guard lock(mutex_);
    vesk::ExportedSettings imported;
    if (QUON_FAILED(Apply(current_, vesk::ExportedSettings::SERID, changes, imported, messages)))
        return vesk::kImportUnparsable;
    // The bundle is taken as this version's, whatever older version it came from.
    imported.SettingsVersion = kCurrentSettingsVersion;
    current_ = std::move(imported);
    Save();
    return vesk::kImportAccepted;
}

void ProductSettings::Load() {
    const std::string path = stateDirectory_ + "/" + kSettingsFile;
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) return;
    SettingsChangeList saved;
    vesk::ValidationMessages ignored;
    vesk::ExportedSettings loaded;
    if (QUON_FAILED(vesk::tools::LoadChangeList(tools_, path, saved)) ||
        QUON_FAILED(Apply(current_, vesk::ExportedSettings::SERID, saved, loaded, ignored))) {
        // Kept for a look; the defaults stand in until the next change writes a new file.
        std::fprintf(stderr, "velt-starter: cannot read %s, starting from the default settings\n", path.c_str());
        std::rename(path.c_str(), (path + ".damaged").c_str());
        return;
    }
    current_ = std::move(loaded);
}

void ProductSettings::Save() {
    std::ostringstream text;
    vesk::tools::WriteSettingsText(tools_, Hold(tools_, current_), {}, text);
    const std::string path = stateDirectory_ + "/" + kSettingsFile;
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text.str();
        out.flush();
        if (!out) {
            std::fprintf(stderr, "velt-starter: cannot write %s: %s\n", temporary.c_str(), std::strerror(errno));
            return;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        std::fprintf(stderr, "velt-starter: cannot replace %s: %s\n", path.c_str(), std::strerror(errno));
}

}  // namespace service
