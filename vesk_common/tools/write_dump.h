// A crash on request that leaves a core dump.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/base/result.h"

namespace vesk::tools {

// Raises SIGSEGV; returns 0 only should the signal return.
result_t WriteDumpAndDie(quon::IServiceLocator* locator);

}  // namespace vesk::tools
