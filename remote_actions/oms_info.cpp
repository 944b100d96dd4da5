// The omsinfo action: the product version, the databases, the real-time protection, the engine, the
// last completed scans and the current threats, as one JSON document in the administrator's file.
#include "remote_actions/oms_info.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <utility>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/datetime/datetime.h"
#include "quon/encoding/conversions.h"
#include "quon/serialization/variant.h"
#include "remote_actions/action_files.h"
#include "remote_actions/app_info.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/event_storer.h"
#include "vesk_common/interfaces/task_manager.h"
#include "vesk_common/interfaces/threats_info_provider.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/product/version.h"
#include "vesk_common/types/enum_name_registry.h"

namespace vesk::remote_actions {

namespace {

using boost::property_tree::ptree;

constexpr const char* kSource = "remote_actions/oms_info";
constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";
constexpr const char* kNever = "Never";
// The report names this version whatever the service's record says.
constexpr const char* kProductVersion = product::kVersion;
constexpr const char16_t* kProtectionTask = u"File_Threat_Protection";

// Completed (Stopped) state changes of tasks that the product started.
constexpr std::uint32_t kTaskStateChanged = 1;
constexpr std::uint32_t kStopped = 6;
constexpr std::uint32_t kProductInitiator = 2;
constexpr std::uint64_t kTaskTypeGroup = 1;

std::string UtcDate(datetime_t value) {
  struct tm utc {};
  quon::datetime::ToUtcBrokenDownTime(quon::datetime::ToPosixTime(value), utc);
  return quon::datetime::FormatTime(utc, kDateFormat) + " (UTC)";
}

std::string LocalEventDate(std::int64_t seconds) {
  const std::time_t when = static_cast<std::time_t>(seconds);
  struct tm local {};
  if (localtime_r(&when, &local) == nullptr)
    throw std::system_error(errno, std::system_category(), "localtime_r");
  return quon::datetime::FormatTime(local, kDateFormat);
}

QueryCondition Condition(const char* field, const quon::types::string16_t& value, std::uint64_t group,
                         const char* conjunction) {
  QueryCondition condition;
  condition.fieldName = quon::ConvertUtf8ToUtf16(field);
  condition.operation = quon::ConvertUtf8ToUtf16("=");
  condition.value = quon::Variant::Make<quon::variant_kind::String16>(value);
  condition.extraValue = group;
  condition.extraText = quon::ConvertUtf8ToUtf16(conjunction);
  return condition;
}

quon::types::string16_t Number(std::uint32_t value) {
  return quon::ConvertUtf8ToUtf16(std::to_string(value));
}

// The path as given when it names something that is not a regular file; a missing path is accepted.
void CheckOutputPath(const std::string& path) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(path, error);
  if (!error && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw InvalidPathException(FormatMessage(msg::InvalidPath1, 0, path));
}

[[noreturn]] void ThrowCannotWrite(const std::string& path) {
  throw InvalidPathException(FormatMessage(msg::CannotWriteToFile, 0, path));
}

}  // namespace

QueryFilter MakeLastScanFilter(const std::vector<quon::types::string16_t>& taskTypes) {
  QueryFilter filter;
  filter.count = 1;
  filter.offset = 0;
  filter.limit = 0;
  filter.conditions.push_back(Condition("EventType", Number(kTaskStateChanged), 0, "AND"));
  filter.conditions.push_back(Condition("TaskState", Number(kStopped), 0, "AND"));
  filter.conditions.push_back(Condition("Initiator", Number(kProductInitiator), 0, "AND"));
  for (const quon::types::string16_t& type : taskTypes)
    filter.conditions.push_back(Condition("TaskType", type, kTaskTypeGroup, "OR"));
  filter.extraText = quon::ConvertUtf8ToUtf16("Date Desc");
  return filter;
}

OmsInfo::OmsInfo(quon::IServiceLocator* locator)
    : TracedAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::OmsInfo::Exec(quon::IServiceLocator*)") {}

void OmsInfo::SetOutputFile(const std::string& path) {
  TraceSignature(GetTracer(), "void vesk::remote_actions::OmsInfo::SetOutputFile(const string&)");
  outputFile_ = path;
}

std::string OmsInfo::GetLastScanTime(quon::IServiceLocator* remote,
                                     const std::vector<quon::types::string16_t>& taskTypes) const {
  TraceSignature(GetTracer(),
                 "std::string vesk::remote_actions::OmsInfo::GetLastScanTime(quon::IServiceLocator*, const "
                 "std::vector<quon::types::string16_t>&) const");
  const quon::objptr_t<IEventStorer> storer =
      GetServiceInterface<IEventStorer>(remote, {kSource, __LINE__}, "Cannot get IEventStorer");
  EventList events;
  OptionalEventStorerDetail detail;
  const result_t result = storer->GetOwnEventsList(MakeLastScanFilter(taskTypes), events, detail);
  if (QUON_FAILED(result))
    throw ActionInvalidResultException(TranslationInnards::Tr(msg::ThereIsProblemWithReadingEventsDb, 0),
                                       result);
  if (events.empty()) return kNever;
  return LocalEventDate(events.front().Date);
}

std::string OmsInfo::GetLastOdsScanTime(quon::IServiceLocator* remote) const {
  TraceSignature(
      GetTracer(),
      "std::string vesk::remote_actions::OmsInfo::GetLastOdsScanTime(quon::IServiceLocator*) const");
  return GetLastScanTime(remote, {u"ODS"});
}

std::string OmsInfo::GetLastCriticalAreanScanTime(quon::IServiceLocator* remote) const {
  TraceSignature(GetTracer(),
                 "std::string "
                 "vesk::remote_actions::OmsInfo::GetLastCriticalAreanScanTime(quon::IServiceLocator*) const");
  return GetLastScanTime(remote, {u"ODS", u"BootScan", u"MemoryScan"});
}

ptree OmsInfo::GetActuallThreatsList(quon::IServiceLocator* remote) const {
  TraceSignature(GetTracer(),
                 "boost::property_tree::ptree "
                 "vesk::remote_actions::OmsInfo::GetActuallThreatsList(quon::IServiceLocator*) const");
  const quon::objptr_t<IVeskThreatsInfoProvider> provider = GetServiceInterface<IVeskThreatsInfoProvider>(
      remote, {kSource, __LINE__}, "Cannot get IVeskThreatsInfoProvider");
  ThreatList threats;
  CheckServiceResult(provider->GetThreats(threats), {kSource, __LINE__}, "Cannot get info about threats");
  ptree list;
  for (const ThreatInfo& threat : threats) {
    ptree child;
    child.put("Threat id", quon::ConvertUtf16ToUtf8(threat.threatId));
    child.put("ComponentId", quon::ConvertUtf16ToUtf8(threat.componentId));
    child.put("Date", quon::datetime::FormatLocalDatetime(threat.date, kDateFormat));
    child.put("Type", quon::ConvertUtf16ToUtf8(threat.type));
    child.put("Path", quon::ConvertUtf16ToUtf8(threat.path));
    child.put("Action", quon::ConvertUtf16ToUtf8(threat.action));
    child.put("State", quon::ConvertUtf16ToUtf8(threat.state));
    list.push_back(std::make_pair(std::string(), std::move(child)));
  }
  return list;
}

// The task manager's answer is not a failure of the report: without it the state is unknown.
std::string OmsInfo::RealTimeProtectionState(quon::IServiceLocator* remote) const {
  const quon::objptr_t<IVeskTaskManager> manager =
      GetServiceInterface<IVeskTaskManager>(remote, {kSource, __LINE__}, "Cannot get TaskManager");
  TaskInfo task;
  task.state = types::TaskState::Unknown;
  OptionalTaskDetail detail;
  if (QUON_FAILED(manager->GetTaskInfo(kProtectionTask, task, detail)))
    task.state = types::TaskState::Unknown;
  return types::ToString(task.state);
}

// A file that cannot be written whole is reported as unwritten, not as a report, and keeps what it held.
void OmsInfo::Write(const ptree& report) const {
  try {
    OutputFile out(outputFile_);
    boost::property_tree::write_json(out.Stream(), report, true);
    out.Commit();
  } catch (const InvalidPathException&) {
    ThrowCannotWrite(outputFile_);
  }
}

CommandResult OmsInfo::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  CheckOutputPath(outputFile_);
  const ApplicationInfo info = FetchApplicationInfo(remote);
  const bool basesLoaded = info.basesLoaded != 0;
  const std::string latestUpdate =
      info.lastBasesUpdate.count > quon::datetime::kPosixEpochTicks ? UtcDate(info.lastBasesUpdate) : kNever;
  const std::string protection = RealTimeProtectionState(remote);
  const std::string fullScan = GetLastOdsScanTime(remote);
  const std::string criticalScan = GetLastCriticalAreanScanTime(remote);
  try {
    ptree report;
    report.put("Product.Name", "");
    report.put("Product.Version", kProductVersion);
    report.put("Signature.Version", basesLoaded ? UtcDate(info.basesReleaseDate) : std::string());
    report.put("Signature.Latest update date", latestUpdate);
    report.put("Status.Real time protection", protection);
    report.put("Status.AM/AV engine", basesLoaded ? "Ready" : "Not ready");
    report.put("Status.Last critical areas scan date", criticalScan);
    report.put("Status.Last full scan date", fullScan);
    report.add_child("Threats", GetActuallThreatsList(remote));
    Write(report);
  } catch (const boost::property_tree::ptree_error& error) {
    TraceLine(GetTracer(), quon::traceLevelError,
              {"Cannot write JSON data to file ", outputFile_, ": ", error.what()});
    ThrowCannotWrite(outputFile_);
  }
  return {};
}

quon::objptr_t<IAction> MakeOmsInfoAction(quon::IServiceLocator* locator, const std::string& path) {
  return MakeConfiguredAction<OmsInfo>(locator, [&path](OmsInfo& action) { action.SetOutputFile(path); });
}

}  // namespace vesk::remote_actions
