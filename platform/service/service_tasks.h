// The tasks of the stand-in service: the product's predefined set, the kinds of work their types stand
// for, and the state file that carries them over a restart.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/service/scenario.h"
#include "quon/serialization/any_struct.h"
#include "vesk_common/interfaces/task_records.h"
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
    // Empty for a type without settings of its own.
    quon::any_struct_t settings{};
    vesk::TaskSchedule schedule{};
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

// The state file in `directory`; nullopt when there is none or it cannot be read as a whole.
std::optional<ServiceState> LoadState(const std::string& directory);
// Written as a new file and renamed over the old one, so a crash leaves the old state or the new one.
// Returns false (errno set) when the file could not be written.
bool SaveState(const std::string& directory, const ServiceState& state);

}  // namespace service
