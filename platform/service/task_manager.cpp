// The task manager of the stand-in service.
#include "platform/service/task_manager.h"

#include <pwd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <utility>

#include "platform/remoting/endpoint.h"
#include "platform/service/held_structures.h"
#include "platform/service/scenario_preload.h"
#include "platform/service/settings_handlers.h"
#include "platform/service/store/event_store.h"
#include "platform/service/task_rules.h"
#include "quon/encoding/conversions.h"
#include "quon/exceptions/boundaries.h"
#include "quon/result/codes.h"
#include "quon/serialization/variant.h"
#include "vesk_common/task_settings/task_defaults.h"

namespace service {
namespace {

namespace State = vesk::types::TaskState;
namespace Field = vesk::types::AdditionalName;
namespace EventName = vesk::types::EventName;
namespace kind = quon::variant_kind;

namespace task_result = vesk::task_result;
// The answer to a schedule request on a type that has none. GetSchedule decides that by
// HasSchedule, SetSchedule by IsOnDemandType.
constexpr result_t kNoSchedule = quon::errNotSupported;

constexpr const char* kServiceSection = "service";
constexpr const char* kNextEventIdKey = "next-event-id";

// Numbers are kept as plain decimal digits without a terminator, the form ParseStoredNumber reads
// back: 42 becomes the two bytes '4' and '2'.
store::Bytes StoredNumber(std::uint64_t value) {
  const std::string text = std::to_string(value);
  return store::Bytes(text.begin(), text.end());
}

// A stored number that is not one starts the ids over at 1; the event store still holds them off.
std::uint64_t ParseStoredNumber(const store::Bytes& bytes) {
  std::uint64_t value = 0;
  for (const std::uint8_t byte : bytes) {
    if (byte < '0' || byte > '9') return 1;
    value = value * 10 + (byte - '0');
  }
  // Empty bytes and "0" both come to 0 here and are raised to 1, so id 0 is not given to an event.
  return std::max<std::uint64_t>(value, 1);
}

// Gives the decimal uid when the account is unknown, the lookup fails or the entry does not fit
// the buffer, so the result is not left empty by a failed lookup. The found name points into the
// local buffer and is copied into the returned string before that goes away.
std::string UserName(std::uint32_t uid) {
  passwd entry;
  passwd* found = nullptr;
  char buffer[1024];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return std::to_string(uid);
}

// The empty check is needed because all_of is true for an empty range.
bool IsDecimal(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

void AddField(vesk::Event& event, Field::Type name, quon::Variant value) {
  event.AdditionalData.push_back(vesk::EventDataEntry{name, std::move(value)});
}

quon::Variant Text16(const std::string& text) {
  return quon::Variant::Make<kind::String16>(quon::ConvertUtf8ToUtf16(text));
}

// Leaves the settings unset, since making them can fail and can write to the store; GetTaskInfo
// adds them itself.
vesk::TaskInfo ToTaskInfo(const ServiceTask& task) {
  vesk::TaskInfo info;
  info.id = task.id;
  info.name = quon::ConvertUtf8ToUtf16(task.name);
  info.type = quon::ConvertUtf8ToUtf16(task.type);
  info.state = task.state;
  return info;
}

}  // namespace

TaskManager::TaskManager(const Scenario& scenario, EventHub& events, store::Database& database)
    : scenario_(scenario), events_(events), database_(database), taskStore_(database), documents_(database) {
  // Restore has to finish before the clock thread exists: it changes state_ without taking mutex_.
  // If it throws, there is also no running thread left behind to join.
  Restore();
  clock_ = std::thread([this] { ClockLoop(); });
}

// The next event id is stored with every task change; events published since (progress) are in the
// event store, and their ids are not handed out again.
// A service started on a full disk goes on from what is stored: what the restore would write again
// (settled states, the next id) is worked out anew at each start.
void TaskManager::Restore() {
  // The key is written in the same transaction as the first set of tasks, so its absence means
  // that no earlier start has completed the seeding.
  const std::optional<store::Bytes> next = documents_.Get(kServiceSection, kNextEventIdKey);
  // Only ever raises the next id. With a stored next id of 10 and a largest event id of 14 the
  // next one is 15; with a largest id of 7 it stays 10.
  const auto fromEvents = [&] {
    const auto largest = store::EventStore(database_).LargestId();
    if (largest > 0)
      state_.nextEventId = std::max<std::uint64_t>(state_.nextEventId, std::uint64_t(largest) + 1);
  };
  if (!next) {
    // One transaction, so a failed first start leaves no half-seeded database that the next start
    // would take for a complete one. The order matters: InitialState replaces state_ as a whole,
    // the event ids are looked at once the scenario is preloaded, and PersistAll then stores the
    // raised id.
    database_.Transaction([&] {
      state_ = InitialState(scenario_);
      PreloadScenario(scenario_, database_);
      fromEvents();
      PersistAll();
    });
    return;
  }
  state_.nextEventId = ParseStoredNumber(*next);
  for (const store::TaskRecord& record : taskStore_.List()) state_.tasks.push_back(FromTaskRecord(record));
  fromEvents();
  // Unlike on the first start, a store error does not end this one: the tasks are already stored
  // and loaded. Errors other than a full store are written to stderr.
  try {
    database_.Transaction([&] { PersistAll(); });
  } catch (const store::StoreError& error) {
    if (!error.IsFull())
      std::fprintf(stderr, "velt-starter: cannot store the restored tasks: %s\n", error.what());
  }
}

TaskManager::~TaskManager() { Shutdown(); }

// Can be called more than once, and the destructor calls it again: after the first join the thread
// is no longer joinable.
void TaskManager::Shutdown() {
  {
    // The flag is set under the mutex so that the clock thread cannot check it, find it unset and
    // then miss the notification before it waits. The lock is released before the join, because
    // the clock thread needs it to return from its wait.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (clock_.joinable()) clock_.join();
}

ServiceTask* TaskManager::Find(const std::string& typed) {
  for (ServiceTask& task : state_.tasks)
    if (task.name == typed) return &task;
  if (!IsDecimal(typed)) return nullptr;
  // Ids are compared as text, so a long run of digits cannot overflow, and "07" does not find the
  // task with id 7.
  for (ServiceTask& task : state_.tasks)
    if (std::to_string(task.id) == typed) return &task;
  return nullptr;
}

std::vector<std::string> TaskManager::NamesOf(const std::string& typed) {
  // Duplicates are kept: "7" typed for the task Scan with id 7 gives "7", "Scan", "7". An unknown
  // task gives back just what was typed.
  std::vector<std::string> names{typed};
  std::lock_guard lock(mutex_);
  if (const ServiceTask* task = Find(typed)) {
    names.push_back(task->name);
    names.push_back(std::to_string(task->id));
  }
  return names;
}

// `act` runs with mutex_ held, and the mutex is not recursive, so it must not call a method that
// locks again, such as TakeEventId or NamesOf. The reference it gets is valid only during that
// call.
template <class Act>
result_t TaskManager::OnTask(const quon::types::string16_t& task, Act&& act) {
  const std::string typed = quon::ConvertUtf16ToUtf8Replacing(task);
  Origin origin;
  // Done before the lock is taken, so that a slow account lookup does not hold up the clock or
  // other callers. Without a remote caller the origin stays empty, and NewEvent names the product
  // as initiator.
  if (const remoting::PeerCredentials* caller = remoting::CurrentCaller()) {
    origin.uid = caller->uid;
    origin.userName = quon::ConvertUtf8ToUtf16(UserName(caller->uid));
  }
  std::lock_guard lock(mutex_);
  ServiceTask* found = Find(typed);
  if (!found) return quon::errNotFound;
  return act(*found, origin);
}

result_t TaskManager::GetTaskList(vesk::TaskList& tasks, vesk::OptionalTaskDetail&) {
  std::lock_guard lock(mutex_);
  tasks.clear();
  for (const ServiceTask& task : state_.tasks) tasks.push_back(ToTaskInfo(task));
  return quon::sOk;
}

// The record goes without the task's settings: a client resolves the type ids of held structures only
// once it has registered them, and the task actions ask for the settings on their own.
result_t TaskManager::GetTaskInfo(const quon::types::string16_t& task, vesk::TaskInfo& info,
                                  vesk::OptionalTaskDetail&) {
  return OnTask(task, [&](ServiceTask& found, const Origin&) {
    info = ToTaskInfo(found);
    // A task whose settings cannot be had is still described; its record carries no settings then.
    if (QUON_FAILED(SettingsOf(found, info.settings))) info.settings = quon::any_struct_t();
    return quon::sOk;
  });
}

result_t TaskManager::GetSettings(const quon::types::string16_t& task, quon::any_struct_t& settings) {
  return OnTask(task, [&](ServiceTask& found, const Origin&) { return SettingsOf(found, settings); });
}

// The caller hands in a schedule structure to fill; it gets the task's own.
result_t TaskManager::GetSchedule(const quon::types::string16_t& task, quon::any_struct_t& schedule) {
  return OnTask(task, [&](ServiceTask& found, const Origin&) {
    if (!HasSchedule(found.type)) return kNoSchedule;
    // The cast below relies on this check: the caller's structure must exist and be exactly a
    // TaskSchedule, since its object is overwritten in place.
    if (!schedule.type() || schedule.type()->serid != vesk::TaskSchedule::SERID || !schedule.object())
      return quon::errInvalidArgument;
    *static_cast<vesk::TaskSchedule*>(schedule.object()) = ScheduleOf(found);
    return quon::sOk;
  });
}

result_t TaskManager::Create(vesk::TaskInfo& task, vesk::ValidationOutcome& outcome,
                             vesk::OptionalTaskDetail&) {
  const std::string name = quon::ConvertUtf16ToUtf8Replacing(task.name);
  if (!CallerIsAdministrator()) return quon::errAccessDenied;
  if (!tools_) return quon::errNotReady;
  const std::string type = quon::ConvertUtf16ToUtf8Replacing(task.type);
  std::lock_guard lock(mutex_);
  // A name already in use is answered before the type and settings are looked at, and the caller
  // gets the id of the task that holds it.
  for (const ServiceTask& other : state_.tasks) {
    if (other.name != name) continue;
    task.id = other.id;
    return quon::errAlreadyDone;
  }
  if (!IsCreatableType(type)) return quon::errInvalidArgument;
  ServiceTask created;
  // The settings must be those of a task of this type, as the control program builds them.
  const quon::types::serid_t expected = vesk::settings::TaskSettingsTypeId(task.type);
  // Unfit settings are told through the outcome, while the call itself succeeds; no task is added
  // and task.id stays as the caller set it. This differs from an unfit type above, which fails the
  // call.
  if (!task.settings.object() || task.settings.type()->serid != expected ||
      QUON_FAILED(StructureToBytes(tools_, task.settings, created.settings))) {
    outcome.result = quon::errInvalidArgument;
    return quon::sOk;
  }
  created.settingsTypeId = expected;
  created.name = name;
  created.type = type;
  // A run time of 0 means that the clock does not end the task: Advance passes over it, and it
  // runs until it is stopped.
  created.runTimeMs = IsOnDemandType(type) ? scenario_.runTimeMs : 0;
  // One above the largest id in use: with tasks 1, 2 and 5 the new one gets 6. Ids are not unique
  // over time, as deleting task 5 makes 3 the next one.
  for (const ServiceTask& other : state_.tasks) created.id = std::max(created.id, other.id);
  ++created.id;
  // The vector may reallocate here, which ends the life of earlier pointers to tasks, and
  // `created` is moved from; from now on the task is reached through back(). It is taken out again
  // when it cannot be stored, so memory does not hold a task the store lacks.
  state_.tasks.push_back(std::move(created));
  const result_t stored = Persist(state_.tasks.back());
  if (QUON_FAILED(stored)) {
    state_.tasks.pop_back();
    return stored;
  }
  task.id = state_.tasks.back().id;
  return quon::sOk;
}

result_t TaskManager::Delete(const quon::types::string16_t& task, vesk::OptionalTaskDetail&) {
  return OnTask(task, [&](ServiceTask& found, const Origin&) {
    if (!CallerIsAdministrator()) return quon::errAccessDenied;
    if (IsPredefinedTaskName(found.name)) return task_result::SystemTask;
    if (found.state != State::Stopped) return task_result::InvalidState;
    // The store goes first: if the removal throws, the task in memory has not been touched and the
    // two still agree.
    const std::string name = found.name;
    try {
      taskStore_.Remove(name);
    } catch (const store::StoreError& error) {
      if (!error.IsFull())
        std::fprintf(stderr, "velt-starter: cannot remove the task %s: %s\n", name.c_str(), error.what());
      return StoreFailure(error);
    }
    // The id is copied because erase_if moves the tasks about while it runs, so `found` may no
    // longer be the task to delete.
    const std::uint64_t id = found.id;
    std::erase_if(state_.tasks, [id](const ServiceTask& held) { return held.id == id; });
    // Create can hand out the same id again, and a leftover entry would credit the new task's
    // events to the old one's starter.
    std::erase_if(starters_, [id](const auto& held) { return held.first == id; });
    return quon::sOk;
  });
}

// A task the scenario or the product made gets the defaults of its type the first time they are asked
// for; a type without settings of its own answers with none.
result_t TaskManager::SettingsOf(ServiceTask& task, quon::any_struct_t& settings) {
  // Called with mutex_ held. Reading can write: the first request for a task without settings
  // stores the defaults with the task.
  if (!tools_) return quon::errNotReady;
  if (task.settings.empty()) {
    quon::any_struct_t defaults;
    // Turns an exception from making the defaults into a result code, so that it does not leave
    // the operation.
    const result_t made = quon::CatchAllToResult([&] {
      return vesk::settings::MakeDefaultTaskSettings(tools_, quon::ConvertUtf8ToUtf16(task.name),
                                                     quon::ConvertUtf8ToUtf16(task.type), defaults);
    });
    if (made == quon::errNotSupported) {
      settings = quon::any_struct_t();
      return quon::sOk;
    }
    if (QUON_FAILED(made)) return made;
    std::vector<std::uint8_t> bytes;
    const result_t written = StructureToBytes(tools_, defaults, bytes);
    if (QUON_FAILED(written)) return written;
    // Defaults that cannot be stored are still given: they are made again the next time.
    ServiceTask withDefaults = task;
    // The defaults go into a copy of the task, which replaces the original only once it is stored.
    // `bytes` is copied, not moved, because the answer below is read from it in either case.
    withDefaults.settings = bytes;
    withDefaults.settingsTypeId = defaults.type()->serid;
    if (QUON_SUCCEEDED(Persist(withDefaults))) task = std::move(withDefaults);
    return StructureFromBytes(tools_, bytes, settings);
  }
  return StructureFromBytes(tools_, task.settings, settings);
}

// Falls back to the default schedule when none is held, when the held bytes cannot be read, or
// when they hold another type of structure. The result is a copy, as `held` ends with the call.
vesk::TaskSchedule TaskManager::ScheduleOf(const ServiceTask& task) const {
  quon::any_struct_t held;
  if (task.schedule.empty() || QUON_FAILED(StructureFromBytes(tools_, task.schedule, held)) || !held.type() ||
      held.type()->serid != vesk::TaskSchedule::SERID)
    return DefaultSchedule();
  return *static_cast<const vesk::TaskSchedule*>(held.object());
}

result_t TaskManager::Start(const quon::types::string16_t& task, vesk::OptionalTaskDetail&) {
  return OnTask(task, [&](ServiceTask& found, const Origin& origin) {
    if (found.state != State::Stopped) return task_result::InvalidState;
    // At most one task of the update types may be other than stopped. A suspended one counts too
    // and keeps the others from starting.
    if (IsUpdateType(found.type)) {
      for (const ServiceTask& other : state_.tasks)
        if (&other != &found && IsUpdateType(other.type) && other.state != State::Stopped)
          return quon::errAlreadyDone;
    }
    // Reset before the move, because Move makes the stored record from the task as it is then. The
    // old values are kept to be put back if the move fails, so that a refused start does not wipe
    // the progress of the last run.
    const std::uint32_t elapsedMs = std::exchange(found.elapsedMs, 0);
    const std::uint32_t progress = std::exchange(found.progress, 0);
    const result_t moved = Move(found, {State::Starting, State::Started}, origin, scenario_.floodEvents);
    if (QUON_FAILED(moved)) {
      found.elapsedMs = elapsedMs;
      found.progress = progress;
      return moved;
    }
    // Replaced only after the move has succeeded, so there is one entry per id. It stays after the
    // task ends, until the next start or Delete.
    std::erase_if(starters_, [&](const auto& held) { return held.first == found.id; });
    starters_.emplace_back(found.id, origin);
    return quon::sOk;
  });
}

result_t TaskManager::Stop(const quon::types::string16_t& task, vesk::OptionalTaskDetail&) {
  return OnTask(task, [&](ServiceTask& found, const Origin& origin) {
    // A suspended task can be stopped without being resumed. The progress is left as it is; the
    // next Start resets it.
    if (found.state != State::Started && found.state != State::Suspended) return task_result::InvalidState;
    return Move(found, {State::Stopping, State::Stopped}, origin);
  });
}

result_t TaskManager::Suspend(const quon::types::string16_t& task, vesk::OptionalTaskDetail&) {
  return Interrupt(task, State::Started, State::Pausing, State::Suspended);
}

result_t TaskManager::Resume(const quon::types::string16_t& task, vesk::OptionalTaskDetail&) {
  return Interrupt(task, State::Suspended, State::Resuming, State::Started);
}

// Elapsed time is not touched, so a resumed task goes on from where it was: one suspended at 4000
// of 10000 ms continues at 40 percent.
result_t TaskManager::Interrupt(const quon::types::string16_t& task, State from, State passing, State to) {
  return OnTask(task, [&](ServiceTask& found, const Origin& origin) {
    if (!IsSuspendableType(found.type)) return quon::errInvalidArgument;
    if (found.state != from) return task_result::InvalidState;
    return Move(found, {passing, to}, origin);
  });
}

// A policy blocks changes whatever the task's state. Only on-demand tasks must be stopped first;
// tasks of other types can be changed while they run.
result_t TaskManager::CheckSettingsChange(const ServiceTask& task) const {
  if (productSettings_ && productSettings_->UnderPolicy()) return vesk::kSettingsBlockedByPolicy;
  if (IsOnDemandType(task.type) && task.state != State::Stopped) return task_result::InvalidState;
  return quon::sOk;
}

result_t TaskManager::SetDefaultSettings(const quon::types::string16_t& task, vesk::OptionalTaskDetail&) {
  return OnTask(task, [&](ServiceTask& found, const Origin&) {
    const result_t checked = CheckSettingsChange(found);
    if (QUON_FAILED(checked)) return checked;
    if (!taskSettings_) return quon::errNotReady;
    // The keeper changes the task in place, so the copy must be taken before the call for
    // PersistOrUndo to have something to go back to.
    const ServiceTask before = found;
    const result_t reset = taskSettings_->Reset(found);
    if (QUON_FAILED(reset)) return reset;
    const result_t stored = PersistOrUndo(found, before);
    // The keeper's own code is handed on instead of plain sOk, because a successful code can carry
    // more than success.
    return QUON_FAILED(stored) ? stored : reset;
  });
}

result_t TaskManager::SetSettings(const quon::types::string16_t& task,
                                  const vesk::settings::SettingsChangeList& changes,
                                  vesk::SettingsValidationResult& validation, vesk::OptionalTaskDetail&) {
  return OnTask(task, [&](ServiceTask& found, const Origin&) {
    const result_t checked = CheckSettingsChange(found);
    if (QUON_FAILED(checked)) return checked;
    if (!taskSettings_) return quon::errNotReady;
    const ServiceTask before = found;
    // After an accepted change, a failure to store it is told by the return value alone;
    // validation.result still says that the values were accepted.
    validation.result = taskSettings_->Change(found, changes, validation.messages);
    // A refusal is told by the validation; the operation itself went through.
    if (QUON_FAILED(validation.result)) return quon::sOk;
    return PersistOrUndo(found, before);
  });
}

result_t TaskManager::ApplyTaskSettings(const quon::types::string16_t& task,
                                        const quon::any_struct_t& settings, vesk::ValidationOutcome& outcome,
                                        vesk::OptionalTaskDetail&) {
  return OnTask(task, [&](ServiceTask& found, const Origin&) {
    const result_t checked = CheckSettingsChange(found);
    if (QUON_FAILED(checked)) return checked;
    if (!taskSettings_) return quon::errNotReady;
    const ServiceTask before = found;
    outcome.result = taskSettings_->Replace(found, settings, outcome.messages);
    // Here a refusal is given both in the outcome and as the answer of the call, whereas
    // SetSettings answers sOk.
    if (QUON_FAILED(outcome.result)) return outcome.result;
    const result_t stored = PersistOrUndo(found, before);
    return QUON_FAILED(stored) ? stored : outcome.result;
  });
}

result_t TaskManager::ExportSettings(quon::any_struct_t& exported) {
  if (!productSettings_) return quon::errNotReady;
  return productSettings_->Export(exported);
}

result_t TaskManager::SetSchedule(const quon::types::string16_t& task,
                                  const vesk::settings::SettingsChangeList& schedule,
                                  vesk::ValidationMessages& messages, vesk::OptionalTaskDetail&) {
  return OnTask(task, [&](ServiceTask& found, const Origin&) {
    if (!IsOnDemandType(found.type)) return kNoSchedule;
    const result_t checked = CheckSettingsChange(found);
    if (QUON_FAILED(checked)) return checked;
    if (!taskSettings_) return quon::errNotReady;
    const ServiceTask before = found;
    const result_t changed = taskSettings_->ChangeSchedule(found, schedule, messages);
    if (QUON_FAILED(changed)) return changed;
    const result_t stored = PersistOrUndo(found, before);
    return QUON_FAILED(stored) ? stored : changed;
  });
}

// For callers that do not hold mutex_. The increment is in memory only; the next task change
// stores it, and after a restart Restore makes up for the difference from the events stored.
std::int64_t TaskManager::TakeEventId() {
  std::lock_guard lock(mutex_);
  return static_cast<std::int64_t>(state_.nextEventId++);
}

// Uses up an id even if the event is then not published, so callers that give up a change decide
// what becomes of it. mutex_ must be held, which keeps the ids of one change in sequence.
vesk::Event TaskManager::NewEvent(EventName::Type type, const ServiceTask& task, const Origin& origin) {
  vesk::Event event;
  event.EventId = static_cast<std::int64_t>(state_.nextEventId++);
  event.EventType = type;
  event.DangerLevel = vesk::types::DangerLevel::Informational;
  event.Date = static_cast<std::int64_t>(std::time(nullptr));
  // Tests whether there is a uid, not its value: uid 0 is a user like any other.
  if (origin.uid) {
    event.Initiator = vesk::types::Initiator::User;
    event.User.emplace();
    event.User->UserId = *origin.uid;
    event.User->UserName = origin.userName;
  } else {
    event.Initiator = vesk::types::Initiator::Product;
  }
  AddField(event, Field::TaskName, Text16(task.name));
  AddField(event, Field::TaskId, quon::Variant::Make<kind::UInt64>(task.id));
  AddField(event, Field::TaskType, Text16(task.type));
  return event;
}

// Changes the task as well as describing the change. The previous state is read before it is
// overwritten, so calls in a row form a chain: Stopped to Starting, then Starting to Started.
vesk::Event TaskManager::StateEvent(ServiceTask& task, State next, const Origin& origin) {
  vesk::Event event = NewEvent(EventName::TaskStateChanged, task, origin);
  AddField(event, Field::TaskState, quon::Variant::Make<kind::UInt32>(next));
  AddField(event, Field::PrevTaskState, quon::Variant::Make<kind::UInt32>(task.state));
  task.state = next;
  return event;
}

vesk::Event TaskManager::ProgressEvent(const ServiceTask& task, const Origin& origin) {
  const bool update = task.type == "Update" || task.type == "Rollback";
  vesk::Event event =
      NewEvent(update ? EventName::UpdateProgressChanged : EventName::ODSProgressChanged, task, origin);
  AddField(event, update ? Field::UpdateProgress : Field::ODSProgress,
           quon::Variant::Make<kind::UInt32>(task.progress));
  return event;
}

result_t TaskManager::Move(ServiceTask& task, std::initializer_list<State> states, const Origin& origin,
                           std::uint32_t progressEvents) {
  if (progressEvents > 0 && states.size() == 2)
    return MoveFlooded(task, *states.begin(), *(states.begin() + 1), origin, progressEvents);
  const State before = task.state;
  // Kept so that a failed move leaves no gap: if 20 is next and two events take 20 and 21, failure
  // sets it back to 20. No one else can have taken an id meanwhile, as mutex_ is held.
  const std::uint64_t firstId = state_.nextEventId;
  std::vector<vesk::Event> events;
  events.reserve(states.size());
  for (const State next : states) events.push_back(StateEvent(task, next, origin));
  if (PublishWithTask(std::move(events), task, EventHub::Parts{})) return quon::sOk;
  task.state = before;
  state_.nextEventId = firstId;
  return ChangeFailure();
}

bool TaskManager::PublishWithTask(std::vector<vesk::Event> events, const ServiceTask& task,
                                  const EventHub::Parts& parts) {
  // Made after the events, so that the record has the final state and the next id lies beyond
  // theirs. The callback refers to these locals, so it has to run before PublishClosingChange
  // returns.
  const store::TaskRecord record = ToTaskRecord(task);
  const store::Bytes nextId = StoredNumber(state_.nextEventId);
  return events_.PublishClosingChange(parts, std::move(events), [this, &record, &nextId] {
    taskStore_.Put(record);
    documents_.Put(kServiceSection, kNextEventIdKey, nextId);
  });
}

result_t TaskManager::MoveFlooded(ServiceTask& task, State first, State last, const Origin& origin,
                                  std::uint32_t progressEvents) {
  const State before = task.state;
  // Compared again at the end to tell whether the store refused anything for want of room during
  // this move.
  const std::uint64_t refusals = database_.FullRefusals();
  const EventHub::Parts parts;
  events_.PublishPart(parts, {StateEvent(task, first, origin)});
  // The progress events differ in their ids only: one is made, the others are copies of it.
  const vesk::Event made = ProgressEvent(task, origin);
  // Gives back the id the model event took, so that the first copy gets it. If the model got 101,
  // the copies are numbered 101, 102 and so on without a gap.
  state_.nextEventId = static_cast<std::uint64_t>(made.EventId);
  for (std::uint32_t left = progressEvents; left > 0;) {
    // The last group may be smaller: with groups of 100, 250 events would go out as 100, 100 and
    // 50.
    const std::uint32_t count = std::min<std::uint32_t>(left, EventHub::kGroupEvents);
    std::vector<vesk::Event> group(count, made);
    for (vesk::Event& event : group) event.EventId = static_cast<std::int64_t>(state_.nextEventId++);
    events_.PublishPart(parts, std::move(group));
    left -= count;
  }
  std::vector<vesk::Event> closing;
  closing.push_back(StateEvent(task, last, origin));
  if (PublishWithTask(std::move(closing), task, parts)) return quon::sOk;
  // The ids of the events stored before stay taken. A part refused for want of room refuses the whole
  // for that reason, even when the parts after it found room.
  task.state = before;
  return database_.FullRefusals() != refusals ? quon::errOutOfSpace : ChangeFailure();
}

// Publishing answers only yes or no, so the reason is asked of the database. StoreFailure takes it
// from the caught error instead.
result_t TaskManager::ChangeFailure() const { return database_.Full() ? quon::errOutOfSpace : quon::eFail; }

result_t TaskManager::StoreFailure(const store::StoreError& error) const {
  return error.IsFull() ? quon::errOutOfSpace : quon::eFail;
}

result_t TaskManager::Persist(const ServiceTask& task) {
  try {
    // Task and next id go in together, so the stored id cannot fall behind a stored task change.
    // Errors other than StoreError are not caught here.
    database_.Transaction([&] {
      taskStore_.Put(ToTaskRecord(task));
      documents_.Put(kServiceSection, kNextEventIdKey, StoredNumber(state_.nextEventId));
    });
    return quon::sOk;
  } catch (const store::StoreError& error) {
    if (!error.IsFull())
      std::fprintf(stderr, "velt-starter: cannot store the task %s: %s\n", task.name.c_str(), error.what());
    return StoreFailure(error);
  }
}

result_t TaskManager::PersistOrUndo(ServiceTask& task, const ServiceTask& before) {
  const result_t stored = Persist(task);
  if (QUON_FAILED(stored)) task = before;
  return stored;
}

// Inside the transaction of the restore: a failure here ends the start.
void TaskManager::PersistAll() {
  // Opens no transaction and catches nothing; both calls in Restore wrap it in a transaction.
  for (const ServiceTask& task : state_.tasks) taskStore_.Put(ToTaskRecord(task));
  documents_.Put(kServiceSection, kNextEventIdKey, StoredNumber(state_.nextEventId));
}

void TaskManager::ClockLoop() {
  std::unique_lock lock(mutex_);
  auto last = Clock::now();
  while (!stopping_) {
    // The mutex is released only while waiting here, so operations on tasks run between ticks. An
    // early wake-up does no harm, because the time passed is measured rather than taken to be one
    // step.
    wake_.wait_for(lock, std::chrono::milliseconds(scenario_.progressStepMs));
    if (stopping_) break;
    const auto now = Clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count();
    last = now;
    // Capped before the narrowing, so that a gap of more than about 49.7 days does not wrap round
    // to a small number.
    Advance(static_cast<std::uint32_t>(std::min<long long>(elapsed, UINT32_MAX)));
  }
}

// Runs with mutex_ held by ClockLoop. It changes tasks in place and must not add or remove any
// while the loop goes over them.
void TaskManager::Advance(std::uint32_t elapsedMs) {
  for (ServiceTask& task : state_.tasks) {
    // Skipping a run time of 0 also keeps the division below from dividing by zero.
    if (task.state != State::Started || task.runTimeMs == 0) continue;
    // Starters are kept in memory only: a task still running after a restart finishes with the
    // product as initiator.
    Origin origin;
    for (const auto& [id, starter] : starters_)
      if (id == task.id) origin = starter;
    // Added in 64 bits so the sum cannot wrap, then capped at the run time. If the final stop
    // cannot be stored, the task stays started at 100 percent, and later ticks retry the stop
    // without repeating the progress event.
    task.elapsedMs = static_cast<std::uint32_t>(
        std::min<std::uint64_t>(std::uint64_t(task.elapsedMs) + elapsedMs, task.runTimeMs));
    // Rounded down to a whole percent: 1500 of 4000 ms gives 37, and 100 is reached only at the
    // full run time.
    const auto progress = static_cast<std::uint32_t>(std::uint64_t(task.elapsedMs) * 100 / task.runTimeMs);
    // One event per change, however large: a jump from 12 to 37 skips the values between. The next
    // event id is not stored with it, which is why Restore also looks at the largest stored event.
    if (progress != task.progress) {
      task.progress = progress;
      events_.Publish(ProgressEvent(task, origin));
    }
    // A stop that cannot be stored is tried again at the next tick.
    if (task.elapsedMs >= task.runTimeMs) (void)Move(task, {State::Stopped}, origin);
  }
}

}  // namespace service
