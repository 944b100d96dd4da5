// Device-control access defaults: the schedule and the per-principal rule that a new
// DeviceControl task starts with; tasks take copies, the constants never change.
#pragma once

#include <cstdint>

#include "quon/containers/vector.h"
#include "quon/serialization/type_info.h"
#include "quon/strings/string.h"

namespace vesk {

// Their type-information records are registered with the task settings that hold them.
struct ScheduledAccessEntry {
  static constexpr quon::types::serid_t SERID = 0x5c7a0107;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const ScheduledAccessEntry&, const ScheduledAccessEntry&) = default;

  bool EntryFlag = false;
  quon::types::string16_t ScheduleKey;  // names the AccessSchedule under which the entry applies
  std::uint32_t EntryValue = 0;
};

struct AccessSchedule {
  static constexpr quon::types::serid_t SERID = 0x5c7a0106;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const AccessSchedule&, const AccessSchedule&) = default;

  quon::types::string16_t ScheduleKey;
  quon::types::string16_t ScheduleText;
  // One mask per day of the week; the low 24 bits stand for the hours.
  quon::types::vector_t<std::uint32_t> DayHourMasks;
};

struct PrincipalAccessRule {
  static constexpr quon::types::serid_t SERID = 0x5c7a0108;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const PrincipalAccessRule&, const PrincipalAccessRule&) = default;

  quon::types::string16_t Principal;
  quon::types::vector_t<ScheduledAccessEntry> Entries;
};

inline constexpr std::uint32_t kAllHoursMask = 0x00FFFFFF;

// One schedule, "Default", open every hour of every day.
inline const quon::types::vector_t<AccessSchedule> DefaultAccessSchedules = {
    AccessSchedule{u"Default",
                   u"All",
                   {kAllHoursMask, kAllHoursMask, kAllHoursMask, kAllHoursMask, kAllHoursMask, kAllHoursMask,
                    kAllHoursMask}},
};

// "\Everyone" gets one entry under the default schedule.
inline const quon::types::vector_t<PrincipalAccessRule> DefaultPrincipalAccessRules = {
    PrincipalAccessRule{u"\\Everyone", {ScheduledAccessEntry{1, u"Default", 1}}},
};

}  // namespace vesk
