// The records the task manager exchanges with its callers, with their member lists for the transport.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>

#include "quon/containers/optional.h"
#include "quon/containers/vector.h"
#include "quon/messages/tr_message.h"
#include "quon/serialization/any_struct.h"
#include "quon/serialization/type_info.h"
#include "quon/strings/string.h"
#include "vesk_common/types/enum_value_names.h"

namespace vesk {

// The trailing optional out-record of most task operations.
struct TaskDetail {
  quon::types::string16_t text;
};

struct TaskResultNote {
  std::int32_t code = 0;
  quon::types::string16_t text;
};

struct TaskProgressNote {
  std::int32_t code = 0;
  quon::types::string16_t text;
  std::uint64_t value = 0;
  bool flag = false;
};

struct TaskInfo {
  std::uint64_t id = 0;
  std::uint64_t reserved1 = 0;
  quon::types::string16_t name;
  quon::types::string16_t type;
  types::TaskState::Type state = types::TaskState::Unknown;
  quon::any_struct_t settings;
  bool flag1 = false;
  bool flag2 = true;
  quon::optional<bool> optionalFlag;
  std::uint32_t value1 = 0;
  std::uint64_t value2 = 0;
  std::uint64_t value3 = 0;
  std::uint64_t value4 = 0;
  std::uint32_t value5 = 3;
  std::uint32_t value6 = 2;
  std::uint32_t value7 = 2;
  quon::optional<TaskResultNote> lastResult;
  quon::optional<TaskProgressNote> progress;
  quon::optional<std::uint64_t> optionalValue64;
  quon::optional<std::uint32_t> optionalValue32;
  quon::types::string16_t displayName;
  quon::optional<bool> optionalFlag2;
  quon::optional<std::uint32_t> optionalValue32b;
  quon::optional<quon::types::string8_t> optionalText;
};

// What the service's own check of a new task found: its result and the messages explaining it.
struct ValidationOutcome {
  result_t result = 0;
  ValidationMessages messages;
};

// When and how a task runs by itself. RuleType counts Once, Monthly, Weekly, Daily, Hourly, Minutely,
// Manual, BR and PS from 0; RunMissedStartRules is 0 No, 1 Yes, a number so that its text reads back
// as one. The defaults are what a caller hands the service to fill.
struct TaskSchedule {
  static constexpr quon::types::serid_t SERID = 0xccd9b12d;
  static const quon::SerObjTypeInfo* const typeInfo;
  friend bool operator==(const TaskSchedule&, const TaskSchedule&) = default;

  std::uint32_t RuleType = 6;
  quon::types::string16_t StartTime;
  std::uint64_t RandomInterval = 99;
  std::uint32_t RunMissedStartRules = 1;
  std::uint32_t Period = 0;
  std::uint32_t DayOfMonth = 0;
  std::uint32_t DaysOfWeek = 0;
};

namespace detail {

inline constexpr quon::SerObjDescriptorImpl<TaskSchedule> TaskScheduleDescriptor{};

inline constexpr quon::SerFieldInfo TaskScheduleFields[] = {
    quon::SerField<std::uint32_t>(quon::kSerTypeUInt32, "RuleType", offsetof(TaskSchedule, RuleType)),
    quon::SerField<quon::types::string16_t>(quon::kSerTypeString16, "StartTime",
                                            offsetof(TaskSchedule, StartTime)),
    quon::SerField<std::uint64_t>(quon::kSerTypeUInt64, "RandomInterval",
                                  offsetof(TaskSchedule, RandomInterval)),
    quon::SerField<std::uint32_t>(quon::kSerTypeUInt32, "RunMissedStartRules",
                                  offsetof(TaskSchedule, RunMissedStartRules)),
    quon::SerField<std::uint32_t>(quon::kSerTypeUInt32, "Period", offsetof(TaskSchedule, Period)),
    quon::SerField<std::uint32_t>(quon::kSerTypeUInt32, "DayOfMonth", offsetof(TaskSchedule, DayOfMonth)),
    quon::SerField<std::uint32_t>(quon::kSerTypeUInt32, "DaysOfWeek", offsetof(TaskSchedule, DaysOfWeek)),
    quon::kSerFieldTableEnd,
};

}  // namespace detail

inline constexpr quon::SerObjTypeInfo TaskScheduleTypeInfo{TaskSchedule::SERID, "TaskSchedule",
                                                           sizeof(TaskSchedule), detail::TaskScheduleFields,
                                                           &detail::TaskScheduleDescriptor};
inline const quon::SerObjTypeInfo* const TaskSchedule::typeInfo = &TaskScheduleTypeInfo;

// Member lists, in declaration order, for the transport's field-by-field encoding.
inline auto WireFields(TaskDetail& r) { return std::tie(r.text); }
inline auto WireFields(TaskResultNote& r) { return std::tie(r.code, r.text); }
inline auto WireFields(TaskProgressNote& r) { return std::tie(r.code, r.text, r.value, r.flag); }
inline auto WireFields(TaskInfo& r) {
  return std::tie(r.id, r.reserved1, r.name, r.type, r.state, r.settings, r.flag1, r.flag2, r.optionalFlag,
                  r.value1, r.value2, r.value3, r.value4, r.value5, r.value6, r.value7, r.lastResult,
                  r.progress, r.optionalValue64, r.optionalValue32, r.displayName, r.optionalFlag2,
                  r.optionalValue32b, r.optionalText);
}
inline auto WireFields(ValidationOutcome& r) { return std::tie(r.result, r.messages); }
inline auto WireFields(TrMessage& r) { return std::tie(r.id, r.arguments); }
inline auto WireFields(TrMessageArgument& r) { return std::tie(r.text, r.message); }

}  // namespace vesk
