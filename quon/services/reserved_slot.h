// The answer of a placeholder operation that keeps later operations at their fixed slots.
#pragma once

#include "quon/result/codes.h"

namespace quon::services {

inline constexpr result_t kReservedSlotResult = errNotImplemented;

}  // namespace quon::services
