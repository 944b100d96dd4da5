// What the settings operations of the product service exchange besides the settings structures: the
// change list as it travels, the request records, and the results every settings change can give.
#pragma once

#include <cstdint>
#include <tuple>

#include "quon/base/result.h"
#include "quon/messages/tr_message.h"
#include "vesk_common/interfaces/task_records.h"
#include "vesk_common/product/result_codes.h"
#include "vesk_common/types/settings_change_list.h"

namespace vesk {

// The trailing optional out-record of the settings operations: passed empty, its content dropped.
using OptionalNote = quon::optional<TaskDetail>;

// The request of an application settings change.
struct SetAppSettingsOptions {
  std::int32_t kind = 1;
  OptionalNote note;
  // The administrator accepted the cloud reputation network statement.
  bool acceptHvnStatement = false;
};

// Sent with every import; the control program always sends {false, true}.
struct ImportSettingsOptions {
  bool flag1 = false;
  bool flag2 = true;
};

// The service's verdict on a change list: its own code and the messages explaining it.
using SettingsValidationResult = ValidationOutcome;

inline constexpr result_t kSettingsInvalid = product_result::InvalidSettings;
// A policy fixes the settings the change would touch.
inline constexpr result_t kSettingsBlockedByPolicy = product_result::PolicyRefused;

inline auto WireFields(SetAppSettingsOptions& r) { return std::tie(r.kind, r.note, r.acceptHvnStatement); }
inline auto WireFields(ImportSettingsOptions& r) { return std::tie(r.flag1, r.flag2); }

}  // namespace vesk

namespace vesk::settings {

inline auto WireFields(SettingsChangeItem& r) { return std::tie(r.Key, r.Value); }
inline auto WireFields(ScanSettingsChange& r) { return std::tie(r.Target, r.Operation, r.Value); }
inline auto WireFields(SettingsChangeList& r) {
  return std::tie(r.TypeId, r.Items, r.ScanChanges, r.ReplaceNested, r.ServiceFlag);
}

}  // namespace vesk::settings
