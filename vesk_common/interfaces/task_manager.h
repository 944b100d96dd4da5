// The product service's task manager, as the actions call it and the transport carries it.
#pragma once

#include <cstdint>
#include <string>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "quon/containers/optional.h"
#include "quon/containers/vector.h"
#include "quon/encoding/conversions.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/serialization/any_struct.h"
#include "quon/services/reserved_slot.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/settings_records.h"
#include "vesk_common/interfaces/task_records.h"
#include "vesk_common/product/result_codes.h"

namespace vesk {

// The task manager's own results. Its other refusals are framework codes, used by their names:
// errNotFound for an unknown task, errNotReady while the service is not ready, errAlreadyDone for a
// second update or a task name already taken, errInvalidArgument for a task type that cannot be
// created or a task that cannot be suspended or resumed, errNotSupported for an operation the task
// does not support.
namespace task_result {
// Stop of a task that was enabled but never started: the service disabled it again.
inline constexpr result_t StoppedWithoutStart = quon::MakeResult(0xa6410003);
// GetTaskInfo of a task that the service does not know.
inline constexpr result_t UnknownTask = quon::MakeResult(0xa6410005);
// The task is not in a state that allows the operation (for example a delete of a task not stopped).
inline constexpr result_t InvalidState = quon::MakeResult(0xa6410008);
// The limit of simultaneous file-scan tasks is reached.
inline constexpr result_t TaskLimitReached = product_result::TaskLimitReached;
inline constexpr result_t ProtectionDisabled = product_result::ProtectionDisabled;
inline constexpr result_t BlockedByPolicy = product_result::PolicyRefused;
inline constexpr result_t CannotCreateTask = product_result::CannotCreateTask;
// Delete of a task the product itself keeps: a refusal although it is not negative.
inline constexpr result_t SystemTask = 1;
inline constexpr result_t ExplicitAcceptRequired = product_result::ExplicitAcceptRequired;
inline constexpr result_t RestartToApply = product_result::RestartToApply;
}  // namespace task_result

using TaskList = quon::types::vector_t<TaskInfo, quon::abi_v1_allocator>;
using OptionalTaskDetail = quon::optional<TaskDetail>;

// `task` is the task identifier or name as the user typed it.
class IVeskTaskManager : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x887632c7;

  virtual result_t GetTaskList(TaskList& tasks, OptionalTaskDetail& detail) = 0;  // 3
  virtual result_t GetTaskInfo(const quon::types::string16_t& task, TaskInfo& info,
                               OptionalTaskDetail& detail) = 0;                                         // 4
  virtual result_t GetSettings(const quon::types::string16_t& task, quon::any_struct_t& settings) = 0;  // 5
  virtual result_t Reserved6() { return quon::services::kReservedSlotResult; }
  // Until the service answers them, the settings operations keep the reserved slots' answer.
  virtual result_t SetDefaultSettings(const quon::types::string16_t&, OptionalTaskDetail&) {  // 7
    return quon::services::kReservedSlotResult;
  }
  virtual result_t SetSettings(const quon::types::string16_t&, const settings::SettingsChangeList&,
                               SettingsValidationResult&, OptionalTaskDetail&) {  // 8
    return quon::services::kReservedSlotResult;
  }
  // Replaces the task's settings with `settings`, the task's own structure changed by the caller.
  virtual result_t ApplyTaskSettings(const quon::types::string16_t&, const quon::any_struct_t&,
                                     ValidationOutcome&, OptionalTaskDetail&) {  // 9
    return quon::services::kReservedSlotResult;
  }
  // Fills the empty holder with the ExportedSettings; errNotReady while the application starts.
  virtual result_t ExportSettings(quon::any_struct_t&) {  // 10
    return quon::services::kReservedSlotResult;
  }
  // A TaskSchedule (type id 0xccd9b12d) travels in and comes back filled.
  virtual result_t GetSchedule(const quon::types::string16_t& task, quon::any_struct_t& schedule) = 0;  // 11
  virtual result_t SetSchedule(const quon::types::string16_t&, const settings::SettingsChangeList&,
                               ValidationMessages&, OptionalTaskDetail&) {  // 12
    return quon::services::kReservedSlotResult;
  }
  virtual result_t Start(const quon::types::string16_t& task, OptionalTaskDetail& detail) = 0;  // 13
  virtual result_t Stop(const quon::types::string16_t& task, OptionalTaskDetail& detail) = 0;   // 14
  // The service writes the new task's identifier into `task.id`.
  virtual result_t Create(TaskInfo& task, ValidationOutcome& outcome, OptionalTaskDetail& detail) = 0;  // 15
  virtual result_t Delete(const quon::types::string16_t& task, OptionalTaskDetail& detail) = 0;         // 16
  virtual result_t Reserved17() { return quon::services::kReservedSlotResult; }
  virtual result_t Reserved18() { return quon::services::kReservedSlotResult; }
  virtual result_t Suspend(const quon::types::string16_t& task, OptionalTaskDetail& detail) = 0;  // 19
  virtual result_t Resume(const quon::types::string16_t& task, OptionalTaskDetail& detail) = 0;   // 20

 protected:
  ~IVeskTaskManager() = default;
};

// A call on one task is known by the task as the caller typed it, which names it by name or by id.
struct TypedTaskKey {
  static constexpr bool kNamesTask = true;
  static std::string Of(const quon::types::string16_t& task) {
    return quon::ConvertUtf16ToUtf8Replacing(task);
  }
};

// A creation is known by the name of the task it creates.
struct CreatedTaskKey {
  static std::string Of(const TaskInfo& task) { return quon::ConvertUtf16ToUtf8Replacing(task.name); }
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IVeskTaskManager> {
  static constexpr const char* name = "TaskManager";
  using I = vesk::IVeskTaskManager;
  using Slots =
      SlotList<Slot<3, &I::GetTaskList, "GetTaskList", SlotAccess::Query>,
               Slot<4, &I::GetTaskInfo, "GetTaskInfo", SlotAccess::Query, vesk::TypedTaskKey>,
               Slot<5, &I::GetSettings, "GetSettings", SlotAccess::Query, vesk::TypedTaskKey>,
               Slot<7, &I::SetDefaultSettings, "SetDefaultSettings", SlotAccess::Change, vesk::TypedTaskKey>,
               Slot<8, &I::SetSettings, "SetSettings", SlotAccess::Change, vesk::TypedTaskKey>,
               Slot<9, &I::ApplyTaskSettings, "ApplyTaskSettings", SlotAccess::Change, vesk::TypedTaskKey>,
               Slot<10, &I::ExportSettings, "ExportSettings", SlotAccess::Query>,
               Slot<11, &I::GetSchedule, "GetSchedule", SlotAccess::Query, vesk::TypedTaskKey>,
               Slot<12, &I::SetSchedule, "SetSchedule", SlotAccess::Change, vesk::TypedTaskKey>,
               Slot<13, &I::Start, "Start", SlotAccess::Change, vesk::TypedTaskKey>,
               Slot<14, &I::Stop, "Stop", SlotAccess::Change, vesk::TypedTaskKey>,
               Slot<15, &I::Create, "Create", SlotAccess::Change, vesk::CreatedTaskKey>,
               Slot<16, &I::Delete, "Delete", SlotAccess::Change, vesk::TypedTaskKey>,
               Slot<19, &I::Suspend, "Suspend", SlotAccess::Change, vesk::TypedTaskKey>,
               Slot<20, &I::Resume, "Resume", SlotAccess::Change, vesk::TypedTaskKey>>;
};
