// Device-control access defaults: the schedule and the per-principal rule that a new
// DeviceControl task starts with; tasks take copies, the constants never change.
#pragma once

#include <cstdint>

#include "quon/containers/vector.h"
#include "quon/strings/string.h"

namespace vesk {

struct ScheduledAccessEntry {
  std::uint8_t Flag = 0;
  quon::types::string16_t Schedule;  // the Name of the AccessSchedule under which the entry applies
  std::uint32_t Value = 0;
};

struct AccessSchedule {
  quon::types::string16_t Name;
  quon::types::string16_t Label;
  // One mask per day of the week; the low 24 bits stand for the hours.
  quon::types::vector_t<std::uint32_t> HourMasks;
};

struct PrincipalAccessRule {
  quon::types::string16_t Principal;
  quon::types::vector_t<ScheduledAccessEntry> Entries;
};

inline constexpr std::uint32_t kAllHoursMask = 0x00FFFFFF;

// One schedule, "Default", open every hour of every day.
inline const quon::types::vector_t<AccessSchedule> DefaultAccessSchedules = {
    AccessSchedule{u"Default", u"All",
                   {kAllHoursMask, kAllHoursMask, kAllHoursMask, kAllHoursMask, kAllHoursMask,
                    kAllHoursMask, kAllHoursMask}},
};

// "\Everyone" gets one entry under the default schedule.
inline const quon::types::vector_t<PrincipalAccessRule> DefaultPrincipalAccessRules = {
    PrincipalAccessRule{u"\\Everyone", {ScheduledAccessEntry{1, u"Default", 1}}},
};

}  // namespace vesk
