// The get-schedule action: one task's schedule as a tree of texts, with
// internal entries hidden and the rule type and missed-start values in words,
// written as ini-style text or JSON.
#include "remote_actions/get_schedule.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <sstream>
#include <string>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>

#include "localization/message_format.h"
#include "quon/encoding/conversions.h"
#include "quon/exceptions/exceptions.h"
#include "quon/serialization/variant.h"
#include "quon/storage/serializer.h"
#include "quon/storage/storage.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/schedule_words.h"
#include "remote_actions/settings_query.h"
#include "vesk_common/interfaces/task_records.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/settings/settings_tree_ini.h"
#include "vesk_common/task_settings/task_defaults.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/get_schedule";
// The source lines the traces must show, fixed by the action's description, not where the calls stand.
constexpr std::int32_t kTaskManagerLine = 85;
constexpr std::int32_t kCallFailedLine = 113;
constexpr std::int32_t kStorageLine = 130;
constexpr std::int32_t kSerializerLine = 132;
constexpr std::int32_t kSerializeLine = 135;

constexpr std::array<const char*, 9> kRuleTypeNames = {"Once",     "Monthly", "Weekly", "Daily", "Hourly",
                                                       "Minutely", "Manual",  "BR",     "PS"};
// Rule types that never start by the clock: their start entries say nothing.
constexpr int kFirstUnscheduledRuleType = 6;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The word of a table entry; a number outside the table is printed as it is.
template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, int value) {
  if (value >= 0 && static_cast<std::size_t>(value) < N) return names[value];
  return std::to_string(value);
}

[[noreturn]] void ThrowScheduleResult(result_t result, const quon::types::string16_t& task,
                                      quon::ITracer* tracer) {
  const std::string typed = quon::ConvertUtf16ToUtf8Replacing(task);
  if (result == quon::errNotFound) {
    TraceLine(tracer, quon::traceLevelDetail, {"Cannot find task '", typed, "'"});
    throw TaskManagementException(FormatMessage(msg::TaskDoesNotExist1, 0, typed));
  }
  if (result == task_result::BlockedByPolicy)
    throw TaskBlockedByPolicyException(FormatMessage(msg::GetScheduleSettingsBlockedByPolicy1, 0, typed));
  if (result == quon::errNotReady) {
    TraceLine(tracer, quon::traceLevelDetail, {"Application is not ready"});
    throw TaskManagementException(TranslationInnards::Tr(msg::ApplicationIsNotReady, 0));
  }
  if (result == quon::errNotSupported) {
    TraceLine(tracer, quon::traceLevelDetail, {"Schedule is not supported for this task"});
    throw TaskManagementException(TranslationInnards::Tr(msg::ScheduleNotSupported, 0));
  }
  const std::string where = std::string(kSource) + ":" + std::to_string(kCallFailedLine);
  TraceLine(tracer, quon::traceLevelDetail, {"Calling TaskManager::GetSchedule failed: ", where});
  throw ActionInvalidResultException(TranslationInnards::Tr(msg::CannotGetSchedulle, 0), result);
}

void Check(result_t result, std::int32_t line) {
  if (QUON_FAILED(result)) throw quon::CheckResultFailedException(kSource, line, result);
}

// The schedule serialised into a new tree named "root". A missing storage
// factory or a tree that cannot be made is an error of its own rather than a
// serialisation into nothing.
quon::objptr_t<quon::IStorage> ScheduleStorage(quon::IServiceLocator* locator,
                                               const quon::any_struct_t& schedule) {
  quon::objptr_t<quon::IStorageFactory> factory;
  Check(quon::GetInterface(locator, factory.Ref()), kStorageLine);
  quon::objptr_t<quon::IStorage> storage;
  Check(factory->CreateTree(nullptr, "root", storage.Ref()), kStorageLine);
  if (!storage) Check(quon::errUnexpected, kStorageLine);
  quon::objptr_t<quon::IStructSerializer> serializer;
  Check(quon::GetInterface(locator, serializer.Ref()), kSerializerLine);
  Check(serializer->WriteStruct(quon::MakeStructView(schedule), storage.Get(), 0, 0), kSerializeLine);
  return storage;
}

// One entry per value of the root, by name, hidden ones left out.
boost::property_tree::ptree ScheduleTree(quon::IStorage* storage, quon::ITracer* tracer) {
  boost::property_tree::ptree tree;
  int ruleType = 0;
  std::uint32_t count = 0;
  Check(storage->GetValueCount(&count), kSerializeLine);
  for (std::uint32_t index = 0; index < count; ++index) {
    char buffer[256] = {};
    std::uint32_t size = sizeof buffer;
    Check(storage->GetValueName(index, buffer, &size), kSerializeLine);
    const std::string name(buffer,
                           std::min<std::size_t>(std::char_traits<char>::length(buffer), sizeof buffer));
    quon::Variant value;
    Check(storage->ReadValue(name.c_str(), value, 0), kSerializeLine);
    const std::string lower = Lower(name);
    if (lower.starts_with("nodisplay_")) {
      TraceLine(tracer, quon::traceLevelDetail, {"Skip ", name});
      continue;
    }
    const auto* text16 = value.GetIf<quon::variant_kind::String16>();
    std::string text = text16 ? quon::ConvertUtf16ToUtf8(*text16) : std::string();
    if (lower.find("ruletype") != std::string::npos) {
      ruleType = std::stoi(text);
      text = NameOf(kRuleTypeNames, ruleType);
    }
    if (lower.find("runmissedstartrules") != std::string::npos)
      text = NameOf(kMissedStartNames, std::stoi(text));
    tree.add(boost::property_tree::ptree::path_type(name, '.'), text);
  }
  if (ruleType >= kFirstUnscheduledRuleType && ruleType < static_cast<int>(kRuleTypeNames.size())) {
    for (const char* unused : {"RandomInterval", "RunMissedStartRules", "StartTime"}) tree.erase(unused);
  }
  return tree;
}

}  // namespace

GetSchedule::GetSchedule(quon::IServiceLocator* locator)
    : SettingsAction(locator, "GetSchedule",
                     "virtual vesk::CommandResult "
                     "vesk::remote_actions::GetSchedule::Exec(quon::IServiceLocator*)") {}

void GetSchedule::SetTask(const quon::types::string16_t& value) {
  TraceSetter("SetTask(const string16_t&)");
  task_ = value;
}

CommandResult GetSchedule::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(),
                 "virtual vesk::CommandResult "
                 "vesk::remote_actions::GetSchedule::Exec(quon::IServiceLocator*)");
  quon::IServiceLocator* own = GetServiceLocator();
  const quon::objptr_t<IVeskTaskManager> manager = GetTaskManager(remote, {kSource, kTaskManagerLine});
  quon::any_struct_t received = settings::MakeSettingsAny(own, TaskSchedule{});
  const result_t code = manager->GetSchedule(task_, received);
  if (QUON_FAILED(code)) ThrowScheduleResult(code, task_, GetTracer());
  const TaskSchedule* schedule = quon::AnyPtrCast<TaskSchedule>(received);
  if (schedule == nullptr)
    throw ActionInvalidResultException(TranslationInnards::Tr(msg::CannotGetSchedulle, 0),
                                       quon::errUnexpected);
  const quon::any_struct_t copy = settings::MakeSettingsAny(own, *schedule);
  TraceLine(GetTracer(), quon::traceLevelDetail, {"Schedule is valid, printing"});
  const quon::objptr_t<quon::IStorage> storage = ScheduleStorage(own, copy);
  boost::property_tree::ptree tree = ScheduleTree(storage.Get(), GetTracer());

  std::ostringstream text;
  if (GetJsonOutput()) {
    tools::RemoveUniqueIds(tree);
    boost::property_tree::write_json(text, tree, true);
  } else {
    tools::WriteSettingsTreeIni(text, tree);
  }
  return QueryOutput(GetFile(), text.str(), code);
}

quon::objptr_t<IAction> MakeGetScheduleAction(quon::IServiceLocator* locator, const char* task, bool json,
                                              const char* file) {
  return MakeConfiguredAction<GetSchedule>(locator, [&](GetSchedule& action) {
    action.SetTask(quon::ConvertUtf8ToUtf16(task));
    if (file && *file) action.SetFile(file);
    if (json) action.SetJsonOutput(true);
  });
}

}  // namespace vesk::remote_actions
