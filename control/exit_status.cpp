// Exit status mapping of velt-control.
#include "control/exit_status.h"

#include <cstdint>

namespace vesk::control {

namespace {

constexpr std::uint32_t kFirstProductCode = 0x2d280002;
constexpr std::uint32_t kProductCodeCount = 0xa4;
constexpr std::uint32_t kProductCodeBase = 0x2d280001;
constexpr int kFailureStatus = 164;
// A result of 1 is reported like the action failure 0x2d280042.
constexpr int kFalseStatus = 0x42 - 1;

}  // namespace

int ResultToExitCode(result_t result) {
  const auto code = static_cast<std::uint32_t>(result);
  if (QUON_FAILED(result)) return kFailureStatus;
  if (code == 0) return 0;
  if (code == 1) return kFalseStatus;
  if (code - kFirstProductCode < kProductCodeCount) return static_cast<int>(code - kProductCodeBase);
  return kFailureStatus;
}

}  // namespace vesk::control
