// The one throw site of date and time failures, so every one reports the same source location.
#pragma once

#include <cstdint>

#include "quon/base/result.h"
#include "quon/strings/string.h"

namespace quon::datetime {

// Throws TimeSystemError at the framework datetime header and `line`.
[[noreturn]] void ThrowTimeError(std::int32_t line, result_t code, const types::string16_t& message);

}  // namespace quon::datetime
