// The settings structure and schedule of each task of the stand-in service: a task's defaults until a
// change is taken, changes validated whole before they replace anything. The task record carries both
// in the form of the task store.
#pragma once

#include <cstdint>
#include <vector>

#include "quon/base/interfaces.h"
#include "quon/messages/tr_message.h"
#include "quon/serialization/any_struct.h"
#include "vesk_common/types/settings_change_list.h"

namespace service {

struct ServiceTask;

class TaskSettingsKeeper {
 public:
  // `tools` serves what the settings tools need.
  explicit TaskSettingsKeeper(quon::IServiceLocator* tools) : tools_(tools) {}

  // A copy of the task's settings; 0x80000042 for a task type without settings of its own.
  result_t Settings(const ServiceTask& task, quon::any_struct_t& out);
  // The task's settings back to its type's defaults.
  result_t Reset(ServiceTask& task);
  // Applies the items and then the scan path and exclusion edits; 0x80000046 with the reasons in
  // `messages` when any of them does not fit, the settings unchanged. A change that excludes the root
  // directory from a scan needs the list's ServiceFlag (the administrator's acceptance): 0x2d28004a
  // with the reason in `messages` and the settings unchanged without it.
  result_t Change(ServiceTask& task, const vesk::settings::SettingsChangeList& changes,
                  vesk::ValidationMessages& messages);
  // Replaces the settings by `settings`, which must be the task's own type.
  result_t Replace(ServiceTask& task, const quon::any_struct_t& settings, vesk::ValidationMessages& messages);
  // Applies `changes` to the task's schedule; 0x80000046 with the reasons in `messages` otherwise.
  result_t ChangeSchedule(ServiceTask& task, const vesk::settings::SettingsChangeList& changes,
                          vesk::ValidationMessages& messages);
  // A copy of the task's schedule.
  result_t Schedule(const ServiceTask& task, quon::any_struct_t& out);

 private:
  result_t Defaults(const ServiceTask& task, quon::any_struct_t& settings);
  // The stored text over `base` (the task's defaults); `base` unchanged when nothing is stored.
  result_t Decode(const std::vector<std::uint8_t>& stored, quon::any_struct_t& base);
  result_t Encode(const quon::any_struct_t& settings, std::vector<std::uint8_t>& stored);
  // `settings` stored in the task record.
  result_t Keep(ServiceTask& task, const quon::any_struct_t& settings);

  quon::IServiceLocator* tools_;
};

}  // namespace service
