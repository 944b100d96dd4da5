// The information providers of the stand-in service.
#include "platform/service/info_providers.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

#include "quon/datetime/datetime.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/types/enum_value_names.h"

namespace service {
namespace {

// Ticks from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kPosixEpochTicks = 116444736000000000;
// The second field of a component's state when a task of its type exists, whether or not that task
// is running.
constexpr std::uint32_t kAvailable = 1;
// The unknown reason: no task stands for the component.
constexpr std::uint32_t kNoComponentTask = 0;

// Moves the origin from 1970 back to 1601 and scales to ticks: 0 seconds gives 116444736000000000,
// which is 11644473600 seconds of 10,000,000 ticks. Seconds before 1970 are negative and still
// come out right.
datetime_t FromPosixSeconds(std::int64_t seconds) {
  return datetime_t{kPosixEpochTicks + seconds * quon::datetime::kTicksPerSecond};
}

// The task type standing for each component, in the order of the record's component states.
constexpr std::array<const char*, vesk::kComponentCount> kComponentTaskTypes = {
    "OAS", "ContainerMonitoring", "OAFIM",      "Firewall", "AntiCryptor", "WTP", "DeviceControl", "RDS",
    "NTP", "BehaviorDetection",   "AppControl",
};

// Yields exactly kComponentCount states, placed by index, so kComponentTaskTypes must keep the
// record's order: a type moved in the array reports its state under another component.
vesk::ComponentStates ComponentsFromTasks(const vesk::TaskList& tasks) {
  vesk::ComponentStates states;
  states.resize(vesk::kComponentCount);
  for (std::size_t index = 0; index < vesk::kComponentCount; ++index) {
    // Set before the search, so a component without a task reads as not running with the unknown
    // reason.
    states[index] = {false, kNoComponentTask};
    for (const vesk::TaskInfo& task : tasks) {
      if (quon::ConvertUtf16ToUtf8(task.type) != kComponentTaskTypes[index]) continue;
      // The first task of the type decides; the break leaves later tasks of the same type unread,
      // even if one of those is started.
      states[index] = {task.state == vesk::types::TaskState::Started, kAvailable};
      break;
    }
  }
  return states;
}

}  // namespace

// The division brings the current time down to whole seconds, which FromPosixSeconds turns back
// into ticks, so started_ has no fraction of a second. Both references are kept, so the scenario
// and the task manager must outlive this object.
InfoProviders::InfoProviders(const Scenario& scenario, TaskManager& tasks)
    : scenario_(scenario),
      tasks_(tasks),
      started_(FromPosixSeconds(quon::datetime::CurrentPosixTime() / 10'000'000)) {}

result_t InfoProviders::GetApplicationInfo(vesk::ApplicationInfo* info) {
  if (info == nullptr) return quon::errInvalidArgument;
  vesk::TaskList tasks;
  vesk::OptionalTaskDetail detail;
  // The tasks are listed before anything is written, so a failure here returns with the caller's
  // record untouched.
  const result_t listed = tasks_.GetTaskList(tasks, detail);
  if (QUON_FAILED(listed)) return listed;
  const ScenarioInfo& known = scenario_.info;
  info->productName = vesk::TrMessage(vesk::msg::VeskProductTitle1);
  info->productName.arguments.push_back(vesk::TrMessageArgument(
      string8_t(vesk::product::kProductLine.data(), vesk::product::kProductLine.size())));
  info->basesLoaded = known.basesLoaded ? 1 : 0;
  // The scenario gives no date for the bases here; the start time of the service stands for both
  // their release and their last update.
  info->basesReleaseDate = started_;
  info->lastBasesUpdate = started_;
  info->lastFullScan = known.lastFullScan;
  info->updateState = known.updateState;
  info->updateVersion = known.updateVersion.c_str();
  info->osRestartRequired = known.rebootRequired;
  // With no patch service set, or none installed yet, this is nullopt and the scenario's values
  // set above stand. It must come after them, since it overrides the update state.
  if (const std::optional<InstalledPatch> installed = patches_ ? patches_->Installed() : std::nullopt) {
    info->updateState = static_cast<std::uint32_t>(vesk::types::ProductUpdateStatus::UpdateInstalled);
    // A patch can add a restart request but cannot withdraw the scenario's: true from the scenario
    // and false from the patch still give true.
    info->osRestartRequired = known.rebootRequired || installed->rebootRequired;
    info->restartCommand = installed->restartCommand.c_str();
  }
  info->unstable = known.unstable;
  info->componentStates = ComponentsFromTasks(tasks);
  // Without a blob manager the field keeps whatever value the caller's record came with.
  if (mdrBlobs_) info->mdrBlobState = mdrBlobs_->State();
  return quon::sOk;
}

result_t InfoProviders::GetInventory(vesk::InventoryInfo* inventory) {
  if (inventory == nullptr) return quon::errInvalidArgument;
  const ScenarioInfo& known = scenario_.info;
  // A scenario that names no time falls back to the start of the service, so repeated calls report
  // the same moment.
  inventory->inventoryTime = known.inventoryTime ? FromPosixSeconds(*known.inventoryTime) : started_;
  // The other lists are built afresh too; without this a record used for a second call would show
  // the applications twice.
  inventory->applications.clear();
  for (const ScenarioApplication& application : known.applications) {
    vesk::InventoryApplication entry;
    entry.path = quon::ConvertUtf8ToUtf16(application.path);
    entry.hash = quon::ConvertUtf8ToUtf16(application.hash);
    entry.formatId = application.format;
    for (const std::string& category : application.categories)
      entry.categories.push_back(quon::ConvertUtf8ToUtf16(category));
    inventory->applications.push_back(std::move(entry));
  }
  return quon::sOk;
}

}  // namespace service
