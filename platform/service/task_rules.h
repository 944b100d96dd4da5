// What the stand-in service allows for tasks beyond their life cycle: which
// types an administrator may create, which tasks have a schedule, and the
// schedule a task starts with.
#pragma once

#include <string>

#include "vesk_common/interfaces/task_records.h"

namespace service {

// The scan and update types, of which a product holds as many tasks as its
// administrator wants; the protection components exist once, as the product's
// own tasks.
bool IsCreatableType(const std::string& type);

// Only tasks that run to an end are started by a schedule.
bool HasSchedule(const std::string& type);

// Manual start, no start time, missed starts made up.
vesk::TaskSchedule DefaultSchedule();

}  // namespace service
