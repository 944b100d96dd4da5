// The product settings of the stand-in service.
#include "platform/service/product_settings.h"

#include <cstdio>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/app_core/settings/type_registry.h"
#include "platform/service/change_lists.h"
#include "quon/base/objptr.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/app_settings_handler.h"
#include "vesk_common/interfaces/interface_types.h"
#include "vesk_common/interfaces/policy_manager.h"
#include "vesk_common/interfaces/product_settings.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/settings/settings_ini_reader.h"
#include "vesk_common/settings/settings_reader_trace.h"
#include "vesk_common/settings/settings_text.h"
#include "vesk_common/settings/settings_update.h"
#include "vesk_common/task_settings/task_settings_types.h"
#include "vesk_common/types/enum_value_names.h"

namespace service {
namespace {

using vesk::settings::SettingsChangeList;

// The bundle as settings text, the form an export file has.
constexpr const char* kSection = "settings";
constexpr const char* kKey = "product";
constexpr const char* kDamagedKey = "product.damaged";
// Compared with the whole key, so a key that merely ends in this name does not count.
constexpr std::string_view kVersionKey = "SettingsVersion";

// The locator must serve an IAllocator. Its absence is thrown, not returned, because Hold has no
// result code to pass on.
quon::abi_v1_allocator ToolsAllocator(quon::IServiceLocator* tools) {
  quon::objptr_t<quon::IAllocator> allocator;
  if (QUON_FAILED(quon::GetInterface(tools, allocator.Ref()))) throw std::bad_alloc();
  return quon::abi_v1_allocator(allocator.Get());
}

// T must carry its own typeInfo: the holder is typed by it, and ApplyGroup later casts back to the
// same T.
template <class T>
quon::any_struct_t Hold(quon::IServiceLocator* tools, const T& value) {
  quon::any_struct_t holder;
  quon::any_struct_t::create(holder, &value, T::typeInfo, ToolsAllocator(tools));
  return holder;
}

// The settings version the list names; 0 when it names none or the value is no number.
std::uint64_t NamedVersion(const SettingsChangeList& changes) {
  std::uint64_t version = 0;
  for (const vesk::settings::SettingsChangeItem& item : changes.Items) {
    if (std::string_view(item.Key.data(), item.Key.size()) != kVersionKey) continue;
    const std::string text(item.Value.data(), item.Value.size());
    char* end = nullptr;
    // strtoull sets errno on overflow but does not clear it on success, so an old value would make
    // a good number look bad.
    errno = 0;
    const unsigned long long read = std::strtoull(text.c_str(), &end, 10);
    // The whole text must be a number that fits: "2" gives 2, while "2x", an empty text or an
    // overflowing number leave the version as it was. Of several valid entries the last one
    // counts.
    if (!text.empty() && *end == '\0' && errno == 0) version = read;
  }
  return version;
}

// A move between two modes that both differ from No counts as well. Leaving the value as it is, or
// setting it to No, does not.
bool TurnsCloudNetworkOn(const vesk::AppSettings& before, const vesk::AppSettings& after) {
  return after.UseHVN != before.UseHVN && after.UseHVN != vesk::types::HvnUsage::No;
}

quon::types::serid_t GroupType(SettingsGroup group) {
  switch (group) {
    case SettingsGroup::App:
      return vesk::AppSettings::SERID;
    case SettingsGroup::Container:
      return vesk::ContainerSettings::SERID;
    case SettingsGroup::Net:
      return vesk::NetSettings::SERID;
  }
  return 0;
}

// Applies one group's changes through its own structure and puts the result into the bundle.
template <class T>
result_t ApplyGroup(quon::IServiceLocator* tools, T& member, const SettingsChangeList& changes,
                    vesk::ValidationMessages& messages) {
  // The changes are made on a copy, and `member` is assigned only after UpdateSettings succeeds,
  // so a refused change leaves it untouched.
  const quon::any_struct_t current = Hold(tools, member);
  quon::any_struct_t updated;
  const result_t applied = vesk::tools::UpdateSettings(tools, current, changes, updated, messages);
  if (QUON_FAILED(applied)) return applied;
  // The cast relies on a successful update holding the same T as `current`.
  member = *quon::AnyPtrCast<T>(updated);
  return quon::sOk;
}

}  // namespace

void RegisterProductSettingsTypes() {
  platform::settings::RegisterSerializableTypes(vesk::InterfaceTypes());
  platform::settings::RegisterSerializableTypes(vesk::settings::TaskSettingsTypes());
}

ProductSettings::ProductSettings(quon::IServiceLocator* tools, store::DocumentStore& documents,
                                 bool underPolicy)
    : tools_(tools), documents_(documents), underPolicy_(underPolicy) {
  // Set before Load, which applies the saved text over current_; with nothing saved, the defaults
  // carry this version.
  current_.SettingsVersion = kCurrentSettingsVersion;
  Load();
}

result_t ProductSettings::Get(SettingsGroup group, quon::any_struct_t& out) {
  std::lock_guard lock(mutex_);
  switch (group) {
    case SettingsGroup::App:
      out = Hold(tools_, current_.AppSettings);
      break;
    case SettingsGroup::Container:
      out = Hold(tools_, current_.ContainerSettings);
      break;
    case SettingsGroup::Net:
      out = Hold(tools_, current_.NetSettings);
      break;
  }
  return quon::sOk;
}

// Takes no lock: the caller holds mutex_, except for Load, which runs in the constructor. `base`
// is never altered, so callers pass current_ with a separate `out` and move the result in only on
// success.
result_t ProductSettings::Apply(const vesk::ExportedSettings& base, quon::types::serid_t type,
                                const SettingsChangeList& changes, vesk::ExportedSettings& out,
                                vesk::ValidationMessages& messages) {
  out = base;
  const SettingsChangeList typed = RetypedChanges(changes, type);
  switch (type) {
    case vesk::AppSettings::SERID:
      return ApplyGroup(tools_, out.AppSettings, typed, messages);
    case vesk::ContainerSettings::SERID:
      return ApplyGroup(tools_, out.ContainerSettings, typed, messages);
    case vesk::NetSettings::SERID:
      return ApplyGroup(tools_, out.NetSettings, typed, messages);
    default:
      // Any type that is not one of the three groups is treated as the whole bundle. Import and
      // Load come this way.
      return ApplyGroup(tools_, out, typed, messages);
  }
}

result_t ProductSettings::Change(SettingsGroup group, const SettingsChangeList& changes,
                                 vesk::ValidationMessages& messages, bool acceptHvn) {
  if (underPolicy_) {
    AddMessage(messages, vesk::msg::OperationBlockedByPolicy);
    return vesk::kSettingsBlockedByPolicy;
  }
  const quon::types::serid_t type = GroupType(group);
  // A list with TypeId 0 names no type and is taken for the group asked for; a list made for
  // another group is refused before anything is applied.
  if (changes.TypeId != 0 && changes.TypeId != type) {
    AddMessage(messages, vesk::msg::UnknownTypeOfSettings);
    return vesk::kSettingsInvalid;
  }
  std::lock_guard lock(mutex_);
  vesk::ExportedSettings changed;
  if (QUON_FAILED(Apply(current_, type, changes, changed, messages))) return vesk::kSettingsInvalid;
  // The resulting settings are compared, not the keys sent, so naming UseHVN with its present
  // value needs no acceptance. On refusal `changed` is dropped whole, with the other keys of the
  // same call.
  if (group == SettingsGroup::App && !acceptHvn &&
      TurnsCloudNetworkOn(current_.AppSettings, changed.AppSettings))
    return vesk::kHvnStatementNotAccepted;
  // Memory comes first because Save writes current_. A failed write is only reported by Save, so
  // the change holds until the process ends and the call still succeeds.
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
  // Checked before the keys are applied, so that an export with keys unknown here is reported as
  // newer and not as unparsable. With the current version 1, a list naming 2 is refused; one
  // naming none counts as 0 and goes on.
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

// Nothing saved leaves the defaults in current_. No lock is needed, as the object is still being
// constructed.
void ProductSettings::Load() {
  const std::optional<store::Bytes> saved = documents_.Get(kSection, kKey);
  if (!saved) return;
  SettingsChangeList changes;
  changes.ReplaceNested = true;
  vesk::ValidationMessages ignored;
  vesk::ExportedSettings loaded;
  bool read = true;
  try {
    std::istringstream text(std::string(saved->begin(), saved->end()));
    vesk::tools::ReadIniImpl(vesk::tools::detail::LocatorTracer(tools_).Get(), text, std::string(), changes);
  } catch (const std::exception&) {
    // A text that cannot be parsed takes the same path as one whose keys or values are refused
    // below.
    read = false;
  }
  if (!read || QUON_FAILED(Apply(current_, vesk::ExportedSettings::SERID, changes, loaded, ignored))) {
    // Kept for a look; the defaults stand in until the next change stores new ones.
    std::fprintf(stderr,
                 "velt-starter: cannot read the stored settings, starting from the default settings\n");
    // The copy is put aside before the original is removed, so the text exists under at least one
    // key throughout. These calls are outside the try block: an exception from them leaves the
    // constructor.
    documents_.Put(kSection, kDamagedKey, *saved);
    // With the key gone, the next start finds nothing saved and does not report the same damage
    // again.
    documents_.Remove(kSection, kKey);
    return;
  }
  current_ = std::move(loaded);
}

// A failure is written to stderr; the service goes on with the settings in memory.
void ProductSettings::Save() {
  // Runs with mutex_ held by Change or Import. The text is built completely before the store is
  // called, so an exception while writing it leaves the stored document alone. Only StoreError is
  // handled here.
  std::ostringstream text;
  vesk::tools::WriteSettingsText(tools_, Hold(tools_, current_), {}, text);
  const std::string bytes = text.str();
  try {
    documents_.Put(kSection, kKey, store::Bytes(bytes.begin(), bytes.end()));
  } catch (const store::StoreError& error) {
    std::fprintf(stderr, "velt-starter: cannot store the settings: %s\n", error.what());
  }
}

}  // namespace service
