// The optional scenario file of the stand-in service: the tasks it starts with, how long a started task
// runs, and result codes injected into chosen operations so that error paths can be driven end to end.
//
// One statement a line; blank lines and lines starting with '#' are ignored. Words are separated by
// blanks, so names hold none.
//
//   predefined-tasks=no           start without the product's predefined tasks (default: yes)
//   policy=yes                    a central policy governs the product: settings changes and imports
//                                 are refused (default: no)
//   run-time=MS                   how long a started on-demand task runs before it stops (default 1000)
//   progress-step=MS              time between two progress events of a running task (default 100)
//   flood-events=N                each start publishes N progress events of the task between its
//                                 Starting and Started states, to load event delivery (default 0)
//   task=NAME type=TYPE [id=N] [state=STATE] [run-time=MS] [settings-type=N settings=HEX] [schedule=HEX]
//                                 adds a task, or changes the predefined task of that name; STATE is a
//                                 task state name (Stopped, Started, Suspended, ...), default Stopped;
//                                 run-time=0 keeps the task running until it is stopped; the settings
//                                 structure (its type id, hex or decimal, and its serialised bytes) and
//                                 the schedule are kept with the task
//   event=TYPE [id=N] [date=SECONDS] [danger=LEVEL] [initiator=INITIATOR] [user=UID] [user-name=NAME]
//         [FIELD=VALUE ...]
//                                 a stored event, as if published before the service started; TYPE,
//                                 LEVEL, INITIATOR and FIELD by name or number; a decimal VALUE is a
//                                 number, any other a text; ids follow the largest one before when
//                                 not given, the date is the start's when not given
//   document=SECTION/KEY hex=HEX  a stored document (settings structure, state of a command family)
//   protection=off                the product's protection is switched off: scans do not start
//   file-scan-limit=N             file scans that may run at once (default 1)
//   scan-time=MS                  the shortest time a file scan runs, so that it can be interrupted
//                                 (default 0: it ends when its walk ends)
//   container=NAME [detected=N]   a container or image that a container scan finds, with the number of
//                                 objects detected in it; other names are refused
//   backup=ID file=PATH [danger=LEVEL] [detect-type=TYPE] [detect-name=NAME] [compound=yes|no]
//         [added=SECONDS] [content=HEX]
//                                 an object of the backup storage, as if a scan had moved it aside;
//                                 the file size is that of the content
//   the information statements listed in scenario_info.h
//   the patch statements listed in scenario_patch.h
//   the category statements listed in scenario_categories.h
// Tasks, events and documents are stored only by a service that starts on a database without tasks.
//   Interface.Operation[@TASK]=CODE
//                                 the operation answers CODE (hex with 0x, or decimal, may be negative)
//                                 and does nothing else; with @TASK only for that task, named as the
//                                 caller typed it, by name or by id. The first matching line wins.
//                                 Operations: every slot name the served interfaces' wire declarations
//                                 give (vesk_common/interfaces), such as TaskManager.Start or
//                                 EventSubscription.Subscribe. Every line is answered before the call
//                                 reaches its handler. FirewallState.GetState@ipv4/filter names one
//                                 table, DeviceListProvider.GetDeviceInfo@ID one device; the network
//                                 documents are described in network_state.h.
//
// Example:
//   run-time=300
//   task=Nightly_Scan type=ODS id=40
//   TaskManager.Suspend=0x2d280033
//   TaskManager.Start@Update=0x80000067
#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/service/scenario_categories.h"
#include "platform/service/scenario_info.h"
#include "platform/service/scenario_patch.h"
#include "quon/base/result.h"
#include "vesk_common/interfaces/event_records.h"
#include "vesk_common/types/enum_value_names.h"

namespace service {

// A scenario that cannot be read; the text names the line.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ScenarioTask {
  std::string name;
  std::string type;
  std::optional<std::uint64_t> id;
  std::optional<vesk::types::TaskState::Type> state;
  std::optional<std::uint32_t> runTimeMs;
  std::uint32_t settingsTypeId = 0;
  std::vector<std::uint8_t> settings;
  std::vector<std::uint8_t> schedule;
};

struct ScenarioEvent {
  vesk::Event event;
  bool hasId = false;
  bool hasDate = false;
};

struct ScenarioDocument {
  std::string section;
  std::string key;
  std::vector<std::uint8_t> value;
};

struct ScenarioContainer {
  std::string name;
  std::uint32_t detected = 0;
};

struct ScenarioBackup {
  std::uint64_t objectId = 0;
  std::string fileName;
  std::int32_t dangerLevel = 0;
  std::int32_t detectType = 0;
  std::string detectName;
  bool compoundObject = false;
  std::int64_t addedSeconds = 0;  // POSIX; 0: the start's time
  std::vector<std::uint8_t> content;
};

struct InjectedResult {
  std::string operation;  // "TaskManager.Start"
  std::string task;       // empty: every call of the operation
  result_t code = 0;
};

struct Scenario {
  bool predefinedTasks = true;
  bool underPolicy = false;
  std::uint32_t runTimeMs = 1000;
  std::uint32_t progressStepMs = 100;
  std::uint32_t floodEvents = 0;
  std::vector<ScenarioTask> tasks;
  std::vector<ScenarioEvent> events;
  std::vector<ScenarioDocument> documents;
  std::vector<ScenarioBackup> backups;
  std::vector<InjectedResult> results;
  ScenarioInfo info;
  std::vector<ScenarioPatch> patches;
  std::vector<ScenarioCategory> categories;
  bool protectionDisabled = false;
  std::uint32_t fileScanLimit = 1;
  std::uint32_t scanTimeMs = 0;
  std::vector<ScenarioContainer> containers;

  // The code injected for `operation` on a task known by any of `taskNames` (the typed text, the name,
  // the id); an empty list matches only lines without @TASK.
  std::optional<result_t> Injected(const std::string& operation,
                                   const std::vector<std::string>& taskNames) const;
};

Scenario ParseScenario(std::istream& input);
// Throws ScenarioError when the file cannot be opened or read.
Scenario LoadScenario(const std::string& path);

// The state of that name, or nullopt.
std::optional<vesk::types::TaskState::Type> TaskStateFromName(const std::string& name);
const char* TaskStateName(vesk::types::TaskState::Type state);

}  // namespace service
