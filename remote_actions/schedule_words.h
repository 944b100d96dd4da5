// The words the schedule query writes for RunMissedStartRules, which a schedule change reads back as
// the numbers they stand for.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "vesk_common/types/settings_change_list.h"

namespace vesk::remote_actions {

inline constexpr std::string_view kMissedStartKey = "RunMissedStartRules";
// By value: 0 No, 1 Yes.
inline constexpr std::array<const char*, 2> kMissedStartNames = {"No", "Yes"};

// The missed-start words of `changes` replaced by their numbers; any other value stays as it is.
inline void ReadMissedStartWords(settings::SettingsChangeList& changes) {
  for (settings::SettingsChangeItem& item : changes.Items) {
    if (std::string_view(item.Key.data(), item.Key.size()) != kMissedStartKey) continue;
    for (std::size_t value = 0; value < kMissedStartNames.size(); ++value)
      if (std::string_view(item.Value.data(), item.Value.size()) == kMissedStartNames[value])
        item.Value = quon::types::string8_t(std::to_string(value).c_str());
  }
}

}  // namespace vesk::remote_actions
