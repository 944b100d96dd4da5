// Names of result codes and the mapping of errno values to result codes.
#pragma once

#include <string_view>

#include "quon/result/codes.h"

namespace quon {

// The fixed name of a code; "Unknown result code" for a code without one. The view refers to a static,
// zero-terminated text, so data() may be handed on as a C text. Never empty, never fails.
std::string_view ResultCodeName(result_t code);

// The name among the general (facility 0) codes only; every other code is "Unknown result code".
std::string_view GeneralResultCodeName(result_t code);

// The name among the platform (facility 1) codes only; every other code is "Unknown result code".
std::string_view PlatformResultCodeName(result_t code);

// A POSIX errno value as a result code: the well-known values map to framework codes, other values up
// to 0xffff to 0x8006xxxx, larger ones to errUnspecifiedPlatformError.
result_t ErrnoToResultCode(int error);

}  // namespace quon
