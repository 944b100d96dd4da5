// The messages with which the framework's start-time reading explains a refused schedule start time.
#pragma once

#include "quon/datetime/start_time.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk {

inline constexpr quon::datetime::StartTimeMessages kStartTimeMessages{
    msg::WrongOptionValue2,         msg::SeeStartTimeValueExample1,
    msg::InvalidPeriodInStartTime1, msg::IncorrectValueMustBeInRange3,
    msg::InvalidValue1Settings2,    msg::InvalidDayOfWeek1,
};

}  // namespace vesk
