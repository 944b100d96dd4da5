// The predefined tasks of the stand-in service and their stored rows.
#include "platform/service/service_tasks.h"

#include <algorithm>
#include <array>

namespace service {
namespace {

using vesk::types::TaskState::Started;
using vesk::types::TaskState::Stopped;

// Builds the service's starting task list and converts tasks to and from their database rows.
// InitialState numbers the predefined table from 1, then lays the scenario's tasks over it by
// name, so an overridden task keeps its id unless the scenario gives another. The type predicates
// are exact string matches, and IsOnDemandType also decides which tasks get a run time.
// ToTaskRecord writes the state as it stands; FromTaskRecord passes it through SettledState, so a
// loaded task is never left in one of the passing states named there.
struct Predefined {
  const char* name;
  const char* type;
  vesk::types::TaskState::Type state;
};

// Ids are the positions in this list. "AVS" stands for no task type of its own: it is kept as one.
constexpr std::array<Predefined, 21> kPredefined = {{
    {"Anti_Cryptor", "AntiCryptor", Stopped},
    {"AVS", "AVS", Started},
    {"Backup", "Backup", Started},
    {"Critical_Areas_Scan", "ODS", Stopped},
    {"Device_Control", "DeviceControl", Stopped},
    {"Firewall_Management", "Firewall", Started},
    {"Network_Threat_Protection", "NTP", Started},
    {"System_Integrity_Monitoring", "OAFIM", Stopped},
    {"File_Threat_Protection", "OAS", Started},
    {"Scan_My_Computer", "ODS", Stopped},
    {"Removable_Drives_Scan", "RDS", Stopped},
    {"Rollback", "Rollback", Stopped},
    {"Scan_File", "ODS", Stopped},
    {"Update", "Update", Stopped},
    {"Web_Threat_Protection", "WTP", Stopped},
    {"Behavior_Detection", "BehaviorDetection", Started},
    {"Container_Scan", "ContainerScan", Stopped},
    {"Custom_Container_Scan", "ContainerScan", Stopped},
    {"Application_Control", "AppControl", Stopped},
    {"Inventory_Scan", "InventoryScan", Stopped},
    {"Mdr_Autostart_Scan", "ODS", Stopped},
}};

template <std::size_t N>
bool OneOf(const std::string& type, const std::array<const char*, N>& types) {
  // Compares contents, not pointers, since the sought value is a std::string; case counts, so
  // "ods" does not match "ODS".
  return std::find(types.begin(), types.end(), type) != types.end();
}

// With a scenario runTimeMs of 5000, a task of type "ODS" gets 5000 and one of type "OAS" gets 0,
// which runs until stopped.
std::uint32_t RunTimeFor(const std::string& type, const Scenario& scenario) {
  return IsOnDemandType(type) ? scenario.runTimeMs : 0;
}

// Finds the task by name or appends a new one, then writes the wanted values over it. Only id,
// state and run time keep a fallback; type, settings and schedule are replaced whatever the
// scenario holds for them.
void ApplyScenarioTask(const ScenarioTask& wanted, const Scenario& scenario, ServiceState& state) {
  auto found = std::find_if(state.tasks.begin(), state.tasks.end(),
                            [&](const ServiceTask& task) { return task.name == wanted.name; });
  if (found == state.tasks.end()) {
    ServiceTask task;
    task.name = wanted.name;
    // One past the largest id rather than the task count, because an earlier scenario task may
    // have brought its own id: after the 21 predefined tasks and one with id 100, the next gets
    // 101. In an empty list the first gets 1.
    std::uint64_t largest = 0;
    for (const ServiceTask& other : state.tasks) largest = std::max(largest, other.id);
    task.id = largest + 1;
    state.tasks.push_back(task);
    // push_back may move the vector's storage, which leaves the old iterator invalid, so it is
    // taken again from the new last element.
    found = state.tasks.end() - 1;
  }
  found->type = wanted.type;
  found->id = wanted.id.value_or(found->id);
  found->state = wanted.state.value_or(found->state);
  // The fallback follows the wanted type, not the run time the task had: a predefined "OAS" task
  // changed to "ODS" takes the scenario's run time instead of its 0.
  found->runTimeMs = wanted.runTimeMs.value_or(RunTimeFor(wanted.type, scenario));
  found->settingsTypeId = wanted.settingsTypeId;
  found->settings = wanted.settings;
  found->schedule = wanted.schedule;
}

}  // namespace

ServiceState InitialState(const Scenario& scenario) {
  ServiceState state;
  if (scenario.predefinedTasks) {
    std::uint64_t id = 0;
    for (const Predefined& predefined : kPredefined) {
      ServiceTask task;
      task.id = ++id;
      task.name = predefined.name;
      task.type = predefined.type;
      task.state = predefined.state;
      task.runTimeMs = RunTimeFor(task.type, scenario);
      state.tasks.push_back(task);
    }
  }
  // Runs after the predefined tasks are in place so that names can match them. Order matters: a
  // later entry of the same name overwrites an earlier one, and automatic ids depend on what came
  // before.
  for (const ScenarioTask& wanted : scenario.tasks) ApplyScenarioTask(wanted, scenario, state);
  return state;
}

bool IsPredefinedTaskName(const std::string& name) {
  return std::any_of(kPredefined.begin(), kPredefined.end(),
                     [&](const Predefined& predefined) { return name == predefined.name; });
}

bool IsOnDemandType(const std::string& type) {
  static constexpr std::array<const char*, 9> kOnDemand = {"ODS",      "RDS",           "Update",
                                                           "Rollback", "ContainerScan", "InventoryScan",
                                                           "BootScan", "MemoryScan",    "ODFIM"};
  return OneOf(type, kOnDemand);
}

// Narrower than IsOnDemandType: each type here is on demand too, but "RDS" and "InventoryScan",
// for example, end on their own and still cannot be suspended.
bool IsSuspendableType(const std::string& type) {
  static constexpr std::array<const char*, 4> kSuspendable = {"Update", "Rollback", "ODS", "ContainerScan"};
  return OneOf(type, kSuspendable);
}

bool IsUpdateType(const std::string& type) { return type == "Update"; }

vesk::types::TaskState::Type SettledState(vesk::types::TaskState::Type state) {
  using namespace vesk::types::TaskState;
  switch (state) {
    case Starting:
    case Resuming:
      return Started;
    case Pausing:
      return Suspended;
    case Stopping:
      return Stopped;
    // Settled states, and numbers that match no case, come back unchanged, so settling twice gives
    // the same as settling once.
    default:
      return state;
  }
}

store::TaskRecord ToTaskRecord(const ServiceTask& task) {
  store::TaskRecord record;
  record.id = task.id;
  record.name = task.name;
  record.type = task.type;
  // The row keeps the enum's number, so renumbering TaskState would change the meaning of rows
  // already stored.
  record.state = static_cast<std::int32_t>(task.state);
  record.runTimeMs = task.runTimeMs;
  record.elapsedMs = task.elapsedMs;
  record.progress = task.progress;
  record.settingsTypeId = task.settingsTypeId;
  record.settings = task.settings;
  record.schedule = task.schedule;
  return record;
}

ServiceTask FromTaskRecord(const store::TaskRecord& record) {
  ServiceTask task;
  task.id = record.id;
  task.name = record.name;
  task.type = record.type;
  task.state = SettledState(static_cast<vesk::types::TaskState::Type>(record.state));
  task.runTimeMs = record.runTimeMs;
  task.elapsedMs = record.elapsedMs;
  task.progress = record.progress;
  task.settingsTypeId = record.settingsTypeId;
  task.settings = record.settings;
  task.schedule = record.schedule;
  return task;
}

}  // namespace service
