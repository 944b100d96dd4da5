// The service's task manager: answers the task operations, runs started tasks on a clock of its own and
// publishes the events of each task's life.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/service/event_hub.h"
#include "platform/service/product_settings.h"
#include "platform/service/scenario.h"
#include "platform/service/service_tasks.h"
#include "platform/service/store/database.h"
#include "platform/service/store/document_store.h"
#include "platform/service/store/task_store.h"
#include "platform/service/task_settings_keeper.h"
#include "quon/object/object.h"
#include "vesk_common/interfaces/task_manager.h"

namespace service {

class TaskManager final : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IVeskTaskManager> {
 public:
  // Starts from the tasks stored in `database`; a database that has none yet starts from the
  // scenario, with the scenario's events and documents stored. Throws store::StoreError.
  TaskManager(const Scenario& scenario, EventHub& events, store::Database& database);
  ~TaskManager() override;

  // The next id of the service's one event sequence, for the events other parts of the service publish.
  std::int64_t TakeEventId();

  result_t GetTaskList(vesk::TaskList& tasks, vesk::OptionalTaskDetail& detail) override;
  result_t GetTaskInfo(const quon::types::string16_t& task, vesk::TaskInfo& info,
                       vesk::OptionalTaskDetail& detail) override;
  result_t GetSettings(const quon::types::string16_t& task, quon::any_struct_t& settings) override;
  result_t GetSchedule(const quon::types::string16_t& task, quon::any_struct_t& schedule) override;
  result_t Start(const quon::types::string16_t& task, vesk::OptionalTaskDetail& detail) override;
  result_t Stop(const quon::types::string16_t& task, vesk::OptionalTaskDetail& detail) override;
  result_t Create(vesk::TaskInfo& task, vesk::ValidationOutcome& outcome,
                  vesk::OptionalTaskDetail& detail) override;
  result_t Delete(const quon::types::string16_t& task, vesk::OptionalTaskDetail& detail) override;
  result_t Suspend(const quon::types::string16_t& task, vesk::OptionalTaskDetail& detail) override;
  result_t Resume(const quon::types::string16_t& task, vesk::OptionalTaskDetail& detail) override;
  // The names a task typed by a caller is known by: `typed`, and of a known task its name and id.
  std::vector<std::string> NamesOf(const std::string& typed);

  // The settings operations.
  result_t SetDefaultSettings(const quon::types::string16_t& task, vesk::OptionalTaskDetail& detail) override;
  result_t SetSettings(const quon::types::string16_t& task, const vesk::settings::SettingsChangeList& changes,
                       vesk::SettingsValidationResult& validation, vesk::OptionalTaskDetail& detail) override;
  result_t ApplyTaskSettings(const quon::types::string16_t& task, const quon::any_struct_t& settings,
                             vesk::ValidationOutcome& outcome, vesk::OptionalTaskDetail& detail) override;
  result_t ExportSettings(quon::any_struct_t& exported) override;
  result_t SetSchedule(const quon::types::string16_t& task,
                       const vesk::settings::SettingsChangeList& schedule, vesk::ValidationMessages& messages,
                       vesk::OptionalTaskDetail& detail) override;

  // Where the export takes the application, network and container settings from, and whether a
  // policy locks task settings; set once, before the service listens.
  void UseProductSettings(ProductSettings* settings) { productSettings_ = settings; }
  // The framework services that store and read task settings (type lookup, allocator, storage
  // factory, serializer); until they are set, settings operations answer errNotReady.
  void UseTools(quon::IServiceLocator* tools) { tools_ = tools; }
  // Where each task's settings structure and schedule are kept; set once, before the service listens.
  void UseTaskSettings(TaskSettingsKeeper* settings) { taskSettings_ = settings; }

  // Stops the clock; running tasks stay as they are stored.
  void Shutdown();

 private:
  using Clock = std::chrono::steady_clock;
  using State = vesk::types::TaskState::Type;

  // The initiator of a change: the calling user (with the account's name, looked up once per call
  // rather than once per event), or the product itself.
  struct Origin {
    std::optional<std::uint32_t> uid;
    quon::types::string16_t userName;
  };

  ServiceTask* Find(const std::string& typed);
  // Shared frame of the operations on one named task: lookup, then `act` under the lock.
  template <class Act>
  result_t OnTask(const quon::types::string16_t& task, Act&& act);

  // Suspend and resume: from `from` through `passing` to `to`, for the suspendable types only.
  result_t Interrupt(const quon::types::string16_t& task, State from, State passing, State to);
  // Moves the task through `states` as one change: the change and its events are stored together
  // before anyone is told of them. A change that cannot be stored leaves the task as it was and answers
  // why. With `progressEvents` a move through two states is MoveFlooded.
  result_t Move(ServiceTask& task, std::initializer_list<State> states, const Origin& origin,
                std::uint32_t progressEvents = 0);
  // The same with a flood of progress events between the two states, published in parts of a group
  // each as they are made, so that the first ones are delivered while the next are stored; the move to
  // the last state closes them and stores the task. When a part cannot be stored the task stays as it
  // was; the events stored before stay.
  result_t MoveFlooded(ServiceTask& task, State first, State last, const Origin& origin,
                       std::uint32_t progressEvents);
  // Stores the events with the task's record and the next event id, as the change closing `parts`;
  // false when they could not be stored.
  bool PublishWithTask(std::vector<vesk::Event> events, const ServiceTask& task,
                       const EventHub::Parts& parts);
  // The answer to a change that could not be stored.
  result_t ChangeFailure() const;
  vesk::Event StateEvent(ServiceTask& task, State next, const Origin& origin);
  vesk::Event ProgressEvent(const ServiceTask& task, const Origin& origin);
  vesk::Event NewEvent(vesk::types::EventName::Type type, const ServiceTask& task, const Origin& origin);
  // The task's settings held, its type's defaults made and stored when it has none yet.
  result_t SettingsOf(ServiceTask& task, quon::any_struct_t& settings);
  vesk::TaskSchedule ScheduleOf(const ServiceTask& task) const;
  // The checks every change of a task's settings or schedule passes before it is looked at.
  result_t CheckSettingsChange(const ServiceTask& task) const;
  void Restore();
  // Stores the task with the next event id; a failure is written to stderr and answered
  // (errOutOfSpace when the store is full).
  result_t Persist(const ServiceTask& task);
  // Persists the changed task, or puts it back as it was when that fails.
  result_t PersistOrUndo(ServiceTask& task, const ServiceTask& before);
  result_t StoreFailure(const store::StoreError& error) const;
  void PersistAll();
  void ClockLoop();
  void Advance(std::uint32_t elapsedMs);

  const Scenario& scenario_;
  EventHub& events_;
  store::Database& database_;
  store::TaskStore taskStore_;
  store::DocumentStore documents_;
  std::mutex mutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  ServiceState state_;
  // Who started each running task, by id, for the events of its end.
  std::vector<std::pair<std::uint64_t, Origin>> starters_;
  std::thread clock_;
  ProductSettings* productSettings_ = nullptr;
  quon::IServiceLocator* tools_ = nullptr;
  TaskSettingsKeeper* taskSettings_ = nullptr;
};

}  // namespace service
