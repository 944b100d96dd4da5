// The client's stand-in of the service's task manager.
#pragma once

#include "platform/remoting/marshal.h"
#include "vesk_common/interfaces/task_manager.h"

namespace remoting {

// Forwards task listing, settings, schedules and lifecycle control. Tasks are addressed by a Text
// argument on each call, so a single proxy serves all tasks and holds no current one. Most methods
// also fill an OptionalTaskDetail beside the result code; GetSettings, ExportSettings and
// GetSchedule do not, leaving the code as their only word on a failure.
class TaskManagerProxy final : public Proxy<vesk::IVeskTaskManager> {
 public:
  using Proxy::Proxy;
  using I = vesk::IVeskTaskManager;
  using Text = quon::types::string16_t;

  result_t GetTaskList(vesk::TaskList& tasks, vesk::OptionalTaskDetail& detail) override {
    return Call<&I::GetTaskList>(tasks, detail);
  }
  result_t GetTaskInfo(const Text& task, vesk::TaskInfo& info, vesk::OptionalTaskDetail& detail) override {
    return Call<&I::GetTaskInfo>(task, info, detail);
  }
  result_t GetSettings(const Text& task, quon::any_struct_t& settings) override {
    return Call<&I::GetSettings>(task, settings);
  }
  result_t SetDefaultSettings(const Text& task, vesk::OptionalTaskDetail& detail) override {
    return Call<&I::SetDefaultSettings>(task, detail);
  }
  // Takes a list of changes, where ApplyTaskSettings takes a whole any_struct_t, the type
  // GetSettings fills. Their validation outputs differ in type too, so the two are not
  // interchangeable for a caller.
  result_t SetSettings(const Text& task, const vesk::settings::SettingsChangeList& changes,
                       vesk::SettingsValidationResult& validation,
                       vesk::OptionalTaskDetail& detail) override {
    return Call<&I::SetSettings>(task, changes, validation, detail);
  }
  result_t ApplyTaskSettings(const Text& task, const quon::any_struct_t& settings,
                             vesk::ValidationOutcome& outcome, vesk::OptionalTaskDetail& detail) override {
    return Call<&I::ApplyTaskSettings>(task, settings, outcome, detail);
  }
  // Takes no task name, unlike GetSettings, so the caller cannot narrow the export to one task.
  result_t ExportSettings(quon::any_struct_t& exported) override {
    return Call<&I::ExportSettings>(exported);
  }
  result_t GetSchedule(const Text& task, quon::any_struct_t& schedule) override {
    return Call<&I::GetSchedule>(task, schedule);
  }
  // The schedule goes in as a change list although GetSchedule returns an any_struct_t, so a
  // schedule that was read must be turned into changes before it is sent.
  result_t SetSchedule(const Text& task, const vesk::settings::SettingsChangeList& schedule,
                       vesk::ValidationMessages& messages, vesk::OptionalTaskDetail& detail) override {
    return Call<&I::SetSchedule>(task, schedule, messages, detail);
  }
  result_t Start(const Text& task, vesk::OptionalTaskDetail& detail) override {
    // Start, Stop, Delete, Suspend, Resume and SetDefaultSettings share one signature. A wrong
    // member pointer in any of them would still compile and run another operation on the task, so
    // check it against the method name when copying.
    return Call<&I::Start>(task, detail);
  }
  result_t Stop(const Text& task, vesk::OptionalTaskDetail& detail) override {
    return Call<&I::Stop>(task, detail);
  }
  // task is a non-const reference, not a name as elsewhere, so the call may change it; keep a copy
  // if the original values are needed afterwards.
  result_t Create(vesk::TaskInfo& task, vesk::ValidationOutcome& outcome,
                  vesk::OptionalTaskDetail& detail) override {
    return Call<&I::Create>(task, outcome, detail);
  }
  result_t Delete(const Text& task, vesk::OptionalTaskDetail& detail) override {
    return Call<&I::Delete>(task, detail);
  }
  result_t Suspend(const Text& task, vesk::OptionalTaskDetail& detail) override {
    return Call<&I::Suspend>(task, detail);
  }
  result_t Resume(const Text& task, vesk::OptionalTaskDetail& detail) override {
    return Call<&I::Resume>(task, detail);
  }
};

}  // namespace remoting
