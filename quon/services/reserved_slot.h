// The answer of a placeholder operation that keeps later operations at their fixed slots.
#pragma once

#include "quon/base/result.h"

namespace quon::services {

inline constexpr result_t kReservedSlotResult = MakeResult(0x80000043);  // not implemented

}  // namespace quon::services
