// The tasks of the stand-in service: the product's predefined set, the kinds of work their types stand
// for, and their rows in the service's database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/service/scenario.h"
#include "platform/service/store/task_store.h"
#include "vesk_common/types/enum_value_names.h"

namespace service {

struct ServiceTask {
  std::uint64_t id = 0;
  std::string name;  // UTF-8
  std::string type;
  vesk::types::TaskState::Type state = vesk::types::TaskState::Stopped;
  // How long one run lasts; 0 runs until stopped (the protection components).
  std::uint32_t runTimeMs = 0;
  // Of the current run: time spent Started, and the last progress reported.
  std::uint32_t elapsedMs = 0;
  std::uint32_t progress = 0;
  // The task's settings structure as the platform's serializer wrote it, with its type id, and its
  // schedule; carried, not read.
  std::uint32_t settingsTypeId = 0;
  std::vector<std::uint8_t> settings;
  std::vector<std::uint8_t> schedule;
};

struct ServiceState {
  std::uint64_t nextEventId = 1;
  std::vector<ServiceTask> tasks;
};

// The predefined tasks (or none), then the scenario's tasks over them.
ServiceState InitialState(const Scenario& scenario);

// One of the product's own tasks, which cannot be deleted.
bool IsPredefinedTaskName(const std::string& name);

// Tasks of these types end on their own after their run time and report progress.
bool IsOnDemandType(const std::string& type);
// "only Update, Rollback, ODS, and CAS tasks can be suspended"
bool IsSuspendableType(const std::string& type);
bool IsUpdateType(const std::string& type);

// A task interrupted in a passing state by the end of the service continues from the state it was
// heading for.
vesk::types::TaskState::Type SettledState(vesk::types::TaskState::Type state);

// The stored row of a task, and the task of a row; a task stored in a passing state comes back settled.
store::TaskRecord ToTaskRecord(const ServiceTask& task);
ServiceTask FromTaskRecord(const store::TaskRecord& record);

}  // namespace service
