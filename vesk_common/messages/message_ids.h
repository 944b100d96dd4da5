// Identifiers of the catalogue's messages, under the catalogue's symbolic names.
#pragma once

#include "quon/messages/tr_message.h"

namespace vesk::msg {

inline constexpr Msg Warning1 = 33;
inline constexpr Msg CannotParseSettings = 39;
inline constexpr Msg CannotReadFromSettingsFile1 = 84;
inline constexpr Msg ApplicationIsNotReady = 93;
inline constexpr Msg UnknownTypeOfSettings = 143;
inline constexpr Msg UnknownError1 = 147;
inline constexpr Msg InvalidPath1 = 148;
inline constexpr Msg ConfigurationOptionChanged1 = 166;
inline constexpr Msg UnknownSettings1 = 251;
inline constexpr Msg OperationBlockedByPolicy = 305;
inline constexpr Msg FileDoesNotExist = 336;
inline constexpr Msg SetScheduleSettingsBlockedByPolicy1 = 381;
inline constexpr Msg TaskNotFound1 = 401;
inline constexpr Msg SettingsNotSupportedByTaskType1 = 433;
inline constexpr Msg SetTaskSettingsBlockedByPolicy1 = 443;
inline constexpr Msg HvnNotAccepted1 = 468;
inline constexpr Msg CannotApplySettingsForNonStoppedTasks = 581;
inline constexpr Msg TaskDoesNotExist1 = 606;
inline constexpr Msg ScheduleNotSupported = 694;
inline constexpr Msg Warning = 715;
inline constexpr Msg IncorrectConfigVersion = 716;
inline constexpr Msg CannotApplyOptionToTask2 = 723;

}  // namespace vesk::msg
