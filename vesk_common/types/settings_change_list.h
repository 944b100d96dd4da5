// The settings change list: ordered (dotted key, value) changes for one settings structure, as the
// set-* commands collect them from key=value words and settings files.
#pragma once

#include <cstdint>
#include <string_view>

#include "quon/base/allocator.h"
#include "quon/containers/optional.h"
#include "quon/containers/vector.h"
#include "quon/serialization/type_info.h"
#include "quon/strings/string.h"

namespace vesk::settings {

struct SettingsChangeItem {
  quon::types::string8_t Key;
  quon::types::string8_t Value;
};

// What a scan-scope change acts on, and how.
inline constexpr std::int32_t kScanTargetPath = 1;
inline constexpr std::int32_t kScanTargetExclusion = 2;
inline constexpr std::int32_t kScanOperationAdd = 1;
inline constexpr std::int32_t kScanOperationRemove = 2;

struct ScanSettingsChange {
  std::int32_t Target = 0;
  std::int32_t Operation = 0;
  quon::types::string8_t Value;
};

using ScanSettingsChangeList = quon::types::vector_t<ScanSettingsChange>;

// Owned by one party at a time: it is moved, never copied. A moved-from list is empty.
struct SettingsChangeList {
  SettingsChangeList() = default;
  // Item storage comes from `allocator`, the C heap when it is null.
  explicit SettingsChangeList(const quon::abi_v1_allocator& allocator) : Items(allocator) {}

  SettingsChangeList(const SettingsChangeList&) = delete;
  SettingsChangeList& operator=(const SettingsChangeList&) = delete;
  SettingsChangeList(SettingsChangeList&& other) noexcept;
  SettingsChangeList& operator=(SettingsChangeList&& other) noexcept;
  ~SettingsChangeList() = default;

  // Appends (key, value) after the existing items; throws std::bad_alloc when memory is refused.
  void Append(std::string_view key, std::string_view value);

  // No item and no scan-scope change.
  bool Empty() const noexcept { return Items.empty() && !ScanChanges.has_value(); }

  void Swap(SettingsChangeList& other) noexcept;

  quon::types::serid_t TypeId = 0;
  quon::types::vector_t<SettingsChangeItem> Items;
  quon::optional<ScanSettingsChangeList> ScanChanges;
  // The list describes the nested structures completely, so applying it drops the current ones.
  bool ReplaceNested = false;
  bool ServiceFlag = false;
};

}  // namespace vesk::settings
