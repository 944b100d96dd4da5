// Exit status mapping of velt-control.
#include "control/exit_status.h"

#include <cstdint>

#include "vesk_common/product/result_codes.h"

namespace vesk::control {

namespace {

constexpr std::uint32_t kProductCodeBase = product_result::kCodeBase;
constexpr std::uint32_t kFirstProductCode = kProductCodeBase + 1;
constexpr std::uint32_t kProductCodeCount = 0xa4;
constexpr int kFailureStatus = 164;
// A result of 1 is reported like the action failure.
constexpr int kFalseStatus = static_cast<int>(product_result::ActionFailed - kProductCodeBase);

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
