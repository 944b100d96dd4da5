// What the settings and schedule queries of one task share: the service call
// with its results, and the output that goes to a file only once it is
// complete.
#pragma once

#include <string>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "quon/serialization/any_struct.h"
#include "quon/strings/string.h"
#include "remote_actions/action.h"
#include "remote_actions/task_results.h"

namespace vesk::remote_actions {

// The task manager's GetSettings for `task`, at `site` when the task manager is
// missing. Returns the service's non-negative code with `settings` as received;
// every failure is a command error.
result_t QueryTaskSettings(quon::IServiceLocator* remote, const CallSite& site,
                           const quon::types::string16_t& task, quon::any_struct_t& settings,
                           quon::ITracer* tracer);

// The finished text as the command's output, or, with a file, written into it
// (emptied or created; InvalidPathException when it cannot be opened) with no
// output. Rendering comes first, so a query that fails leaves the file as it
// was.
CommandResult QueryOutput(const std::string& file, std::string text, result_t code);

}  // namespace vesk::remote_actions
