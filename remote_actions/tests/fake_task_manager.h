// A task manager that answers every operation with one chosen result and remembers what it was asked.
#pragma once

#include <string>
#include <vector>

#include "quon/result/codes.h"
#include "vesk_common/interfaces/task_manager.h"

namespace vesk::remote_actions::testing {

class FakeTaskManager : public IVeskTaskManager {
 public:
  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  quon::result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }

  result_t GetTaskList(TaskList& list, OptionalTaskDetail& detail) override {
    for (const TaskInfo& task : tasks) list.push_back(task);
    return Answer("GetTaskList", {}, detail);
  }
  result_t GetTaskInfo(const quon::types::string16_t& task, TaskInfo& record,
                       OptionalTaskDetail& detail) override {
    record = info;
    return Answer("GetTaskInfo", task, detail);
  }
  result_t GetSettings(const quon::types::string16_t& task, quon::any_struct_t& out) override {
    out = settings;
    return Answer("GetSettings", task);
  }
  result_t GetSchedule(const quon::types::string16_t& task, quon::any_struct_t& out) override {
    if (schedule.object()) out = schedule;
    return Answer("GetSchedule", task);
  }
  result_t Start(const quon::types::string16_t& task, OptionalTaskDetail& detail) override {
    return Answer("Start", task, detail);
  }
  result_t Stop(const quon::types::string16_t& task, OptionalTaskDetail& detail) override {
    return Answer("Stop", task, detail);
  }
  result_t Create(TaskInfo& task, ValidationOutcome& outcome, OptionalTaskDetail& detail) override {
    created = task;
    task.id = createdId;
    outcome = validation;
    return Answer("Create", task.name, detail);
  }
  result_t Delete(const quon::types::string16_t& task, OptionalTaskDetail& detail) override {
    return Answer("Delete", task, detail);
  }
  result_t Suspend(const quon::types::string16_t& task, OptionalTaskDetail& detail) override {
    return Answer("Suspend", task, detail);
  }
  result_t Resume(const quon::types::string16_t& task, OptionalTaskDetail& detail) override {
    return Answer("Resume", task, detail);
  }

  long references = 0;
  result_t result = quon::sOk;
  std::string calls;  // operation names, one per call, separated by blanks
  std::u16string lastTask;
  bool detailWasEmpty = true;
  // Filled into the detail record, to see that the action ignores it.
  bool fillDetail = false;
  // What GetTaskList and GetTaskInfo hand out, whatever their result.
  std::vector<TaskInfo> tasks;
  TaskInfo info;
  // What GetSettings hands out, and GetSchedule when it holds a structure.
  quon::any_struct_t settings;
  quon::any_struct_t schedule;
  // Create keeps the record it was given and answers with the id and the outcome below.
  TaskInfo created;
  std::uint64_t createdId = 0;
  ValidationOutcome validation;

 private:
  result_t Answer(const char* operation, const quon::types::string16_t& task = {}) {
    calls += calls.empty() ? operation : std::string(" ") + operation;
    lastTask.assign(task.data(), task.size());
    return result;
  }
  result_t Answer(const char* operation, const quon::types::string16_t& task, OptionalTaskDetail& detail) {
    detailWasEmpty = !detail.has_value();
    if (fillDetail) detail.emplace(TaskDetail{quon::types::string16_t(u"service detail")});
    return Answer(operation, task);
  }
};

}  // namespace vesk::remote_actions::testing
