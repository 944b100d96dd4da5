// The process exit status of velt-control for the result of its run.
#pragma once

#include "quon/base/result.h"

namespace vesk::control {

// 0 for 0; 65 for 1 (as for ActionFailed); 1 to 164 for the product codes 0x2d280002 to 0x2d2800a5;
// 164 for every failure and any other value.
int ResultToExitCode(result_t result);

}  // namespace vesk::control
