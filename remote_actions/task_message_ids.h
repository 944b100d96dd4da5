// Message identifiers of the task creation and task query actions, by their
// catalogue names.
#pragma once

#include "quon/messages/tr_message.h"

namespace vesk::msg {

inline constexpr Msg ApplicationIsNotReady = 93;
inline constexpr Msg CannotReadFromSettingsFile1 = 84;
inline constexpr Msg TaskCreated1 = 126;
inline constexpr Msg UnknownError1 = 147;
inline constexpr Msg UnknownSettings1 = 251;
inline constexpr Msg CannotCreateTask = 258;
inline constexpr Msg CannotCreateTaskWithType1 = 272;
inline constexpr Msg CreateTaskBlockedByPolicy = 302;
inline constexpr Msg FileDoesNotExist = 336;
inline constexpr Msg CannotGetSchedulle = 346;
inline constexpr Msg TaskNotFound1 = 401;
inline constexpr Msg CannotDeleteNonStoppedTask = 432;
inline constexpr Msg UnknownTaskType1 = 595;
inline constexpr Msg TaskDoesNotExist1 = 606;
inline constexpr Msg GetTaskSettingsBlockedByPolicy1 = 619;
inline constexpr Msg TaskAlreadyExist2 = 657;
inline constexpr Msg GetScheduleSettingsBlockedByPolicy1 = 659;
inline constexpr Msg ScheduleNotSupported = 694;
inline constexpr Msg CannotDeleteSystemTask = 737;

} // namespace vesk::msg
