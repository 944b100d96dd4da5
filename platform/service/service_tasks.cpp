// The predefined tasks and the state file of the stand-in service.
#include "platform/service/service_tasks.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace service {
namespace {

using vesk::types::TaskState::Started;
using vesk::types::TaskState::Stopped;

constexpr const char* kStateFile = "/starter.state";
constexpr const char* kStateHeader = "velt-starter-state 1";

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
    return std::find(types.begin(), types.end(), type) != types.end();
}

std::uint32_t RunTimeFor(const std::string& type, const Scenario& scenario) {
    return IsOnDemandType(type) ? scenario.runTimeMs : 0;
}

void ApplyScenarioTask(const ScenarioTask& wanted, const Scenario& scenario, ServiceState& state) {
    auto found = std::find_if(state.tasks.begin(), state.tasks.end(),
                              [&](const ServiceTask& task) { return task.name == wanted.name; });
    if (found == state.tasks.end()) {
        ServiceTask task;
        task.name = wanted.name;
        std::uint64_t largest = 0;
        for (const ServiceTask& other : state.tasks) largest = std::max(largest, other.id);
        task.id = largest + 1;
        state.tasks.push_back(task);
        found = state.tasks.end() - 1;
    }
    found->type = wanted.type;
    found->id = wanted.id.value_or(found->id);
    found->state = wanted.state.value_or(found->state);
    found->runTimeMs = wanted.runTimeMs.value_or(RunTimeFor(wanted.type, scenario));
}

bool ParseTaskLine(const std::string& line, ServiceTask& task) {
    // task <tab> id <tab> state <tab> run time <tab> type <tab> name
    std::istringstream fields(line);
    std::string tag, id, state, runTime;
    if (!std::getline(fields, tag, '\t') || tag != "task" || !std::getline(fields, id, '\t') ||
        !std::getline(fields, state, '\t') || !std::getline(fields, runTime, '\t') ||
        !std::getline(fields, task.type, '\t') || !std::getline(fields, task.name))
        return false;
    const auto parsedState = TaskStateFromName(state);
    if (!parsedState || task.name.empty()) return false;
    try {
        std::size_t used = 0;
        task.id = std::stoull(id, &used);
        if (used != id.size()) return false;
        task.runTimeMs = static_cast<std::uint32_t>(std::stoul(runTime, &used));
        if (used != runTime.size()) return false;
    } catch (const std::exception&) {
        return false;
    }
    task.state = SettledState(*parsedState);
    return true;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t step = ::write(fd, text.data() + written, text.size() - written);
        if (step < 0 && errno == EINTR) continue;
        if (step <= 0) return false;
        written += static_cast<std::size_t>(step);
    }
    return true;
}

std::string FormatState(const ServiceState& state) {
    std::ostringstream text;
    text << kStateHeader << "\nnext-event-id\t" << state.nextEventId << '\n';
    for (const ServiceTask& task : state.tasks)
        text << "task\t" << task.id << '\t' << TaskStateName(task.state) << '\t' << task.runTimeMs << '\t'
             << task.type << '\t' << task.name << '\n';
    text << "end\n";
    return text.str();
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
    for (const ScenarioTask& wanted : scenario.tasks) ApplyScenarioTask(wanted, scenario, state);
    return state;
}

bool IsPredefinedTaskName(const std::string& name) {
    return std::any_of(kPredefined.begin(), kPredefined.end(),
                       [&](const Predefined& predefined) { return name == predefined.name; });
}

bool IsOnDemandType(const std::string& type) {
    static constexpr std::array<const char*, 9> kOnDemand = {
        "ODS", "RDS", "Update", "Rollback", "ContainerScan", "InventoryScan", "BootScan", "MemoryScan", "ODFIM"};
    return OneOf(type, kOnDemand);
}

bool IsSuspendableType(const std::string& type) {
    static constexpr std::array<const char*, 4> kSuspendable = {"Update", "Rollback", "ODS", "ContainerScan"};
    return OneOf(type, kSuspendable);
}

bool IsUpdateType(const std::string& type) { return type == "Update"; }

vesk::types::TaskState::Type SettledState(vesk::types::TaskState::Type state) {
    using namespace vesk::types::TaskState;
    switch (state) {
        case Starting:
        case Resuming: return Started;
        case Pausing: return Suspended;
        case Stopping: return Stopped;
        default: return state;
    }
}

std::optional<ServiceState> LoadState(const std::string& directory) {
    std::ifstream input(directory + kStateFile);
    std::string line;
    if (!input || !std::getline(input, line) || line != kStateHeader) return std::nullopt;
    ServiceState state;
    if (!std::getline(input, line) || line.rfind("next-event-id\t", 0) != 0) return std::nullopt;
    try {
        state.nextEventId = std::stoull(line.substr(14));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    while (std::getline(input, line)) {
        if (line == "end") return state;
        ServiceTask task;
        if (!ParseTaskLine(line, task)) return std::nullopt;
        state.tasks.push_back(task);
    }
    return std::nullopt;  // no end line: not a whole file
}

bool SaveState(const std::string& directory, const ServiceState& state) {
    const std::string path = directory + kStateFile;
    const std::string temporary = path + ".new";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool written = WriteAll(fd, FormatState(state)) && ::fsync(fd) == 0;
    const int savedErrno = errno;
    ::close(fd);
    if (!written || ::rename(temporary.c_str(), path.c_str()) != 0) {
        const int failure = written ? errno : savedErrno;
        ::unlink(temporary.c_str());
        errno = failure;
        return false;
    }
    return true;
}

}  // namespace service
