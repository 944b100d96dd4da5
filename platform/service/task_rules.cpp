// The stand-in service's rules for creating tasks and for their schedules.
#include "platform/service/task_rules.h"

#include <algorithm>
#include <array>

#include "platform/service/service_tasks.h"

namespace service {

bool IsCreatableType(const std::string& type) {
  static constexpr std::array<const char*, 6> kCreatable = {"ODS",   "Update",        "Rollback",
                                                            "ODFIM", "ContainerScan", "InventoryScan"};
  return std::find(kCreatable.begin(), kCreatable.end(), type) != kCreatable.end();
}

bool HasSchedule(const std::string& type) { return IsOnDemandType(type); }

vesk::TaskSchedule DefaultSchedule() {
  vesk::TaskSchedule schedule;
  schedule.RuleType = 6;
  schedule.RandomInterval = 0;
  schedule.RunMissedStartRules = 1;
  return schedule;
}

}  // namespace service
