// The start and stop actions against a fake task manager whose operations make a fake subscription
// deliver the task's events from another thread: filters, the modes' output, results and interrupts.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/action_files.h"
#include "remote_actions/start_task.h"
#include "remote_actions/stop_task.h"
#include "remote_actions/tests/action_environment.h"
#include "remote_actions/tests/fake_subscription.h"
#include "remote_actions/tests/fake_task_manager.h"

namespace vesk::remote_actions {
namespace {

namespace kind = quon::variant_kind;
namespace EventName = types::EventName;
using testing::ActionEnvironment;
using testing::FakeSubscription;
using testing::FakeTaskManager;
using testing::StateEvent;
using testing::TypedEvent;

// Starting or stopping a task makes the subscription deliver `events`, then, when asked, a SIGINT.
class EmittingTaskManager : public FakeTaskManager {
 public:
  explicit EmittingTaskManager(FakeSubscription& service) : service_(service) {}

  result_t Start(const quon::types::string16_t& task, OptionalTaskDetail& detail) override {
    return Emit(FakeTaskManager::Start(task, detail));
  }
  result_t Stop(const quon::types::string16_t& task, OptionalTaskDetail& detail) override {
    return Emit(FakeTaskManager::Stop(task, detail));
  }

  std::vector<Event> events;
  bool interruptAfter = false;

 private:
  result_t Emit(result_t answer) {
    if (answer != quon::sOk) return answer;
    std::vector<Event> batch = events;
    IRemoteEventsReceiver* target = service_.receiver;
    const bool interrupt = interruptAfter;
    if (delivery_.joinable()) delivery_.join();
    delivery_ = std::thread([target, batch = std::move(batch), interrupt] {
      for (const Event& event : batch) target->OnMessageReceive(event);
      if (interrupt) kill(getpid(), SIGINT);
    });
    return answer;
  }

 public:
  ~EmittingTaskManager() {
    if (delivery_.joinable()) delivery_.join();
  }

 private:
  FakeSubscription& service_;
  std::thread delivery_;
};

Event ProgressEvent(EventName::Type type, types::AdditionalName::Type field, std::uint32_t percent) {
  Event event = TypedEvent(type, 20 + percent);
  event.AdditionalData.push_back(EventDataEntry{field, quon::Variant::Make<kind::UInt32>(percent)});
  return event;
}

std::string Blocks(const std::vector<Event>& events) {
  std::ostringstream text;
  for (const Event& event : events) EventToStream(text, event) << '\n';
  return text.str();
}

std::string Bar(std::size_t cells, const char* percent) {
  return "[" + std::string(cells, '#') + std::string(50 - cells, '-') + "]" + percent;
}

std::vector<std::uint32_t> Types(const EventTypeList& list) { return {list.begin(), list.end()}; }

const std::vector<std::uint32_t> kDefaultExcluded = {42, 47, 14, 66, 38, 115};

struct ResultRow {
  std::uint32_t result;
  const std::type_info& error;
  const char* text;
};

// Standard output of the test, captured while the fixture lives.
class TaskWaitTest : public ::testing::Test {
 protected:
  TaskWaitTest() : previous_(std::cout.rdbuf(captured_.rdbuf())) {
    remote.Register(&service);
    remote.Register(&manager);
  }
  ~TaskWaitTest() override {
    std::cout.rdbuf(previous_);
    for (const int signal : {SIGINT, SIGTERM, SIGPIPE, SIGHUP}) ::signal(signal, SIG_DFL);
  }

  template <class A>
  quon::objptr_t<A> Make(bool waitEvents, bool progress = false) {
    quon::objptr_t<A> action;
    CreateActionObject(action, &env.locator);
    action->SetTask(quon::types::string16_t(u"Nightly"));
    action->SetWaitEvents(waitEvents);
    if constexpr (requires { action->SetShowProgress(progress); }) action->SetShowProgress(progress);
    return action;
  }

  // Exec, then the cancelled subscription checked.
  template <class A>
  CommandResult Run(quon::objptr_t<A> action) {
    const CommandResult result = action->Exec(&remote);
    EXPECT_EQ(service.unsubscribes, 1);
    EXPECT_EQ(service.receiver, nullptr);
    EXPECT_EQ(manager.lastTask, u"Nightly");
    return result;
  }

  std::string Output() const { return captured_.str(); }

  // Each result ends Exec with exactly the command error named, before any wait.
  template <class A>
  void ExpectResults(std::initializer_list<ResultRow> rows) {
    for (const ResultRow& row : rows) {
      SCOPED_TRACE(row.text);
      manager.result = quon::MakeResult(row.result);
      try {
        Make<A>(false)->Exec(&remote);
        ADD_FAILURE() << "no error";
      } catch (const CommandException& e) {
        EXPECT_EQ(typeid(e), row.error);
        EXPECT_STREQ(e.what(), row.text);
        if (const auto* invalid = dynamic_cast<const ActionInvalidResultException*>(&e)) {
          EXPECT_EQ(invalid->Code(), quon::MakeResult(row.result));
        }
      }
      // A refused operation leaves the subscription's handlers in place.
      ::signal(SIGINT, SIG_DFL);
      ::signal(SIGTERM, SIG_DFL);
    }
    EXPECT_EQ(service.unsubscribes, 0);
  }

  ActionEnvironment env;
  FakeSubscription service;
  EmittingTaskManager manager{service};
  test_support::FakeServiceLocator remote;

 private:
  std::ostringstream captured_;
  std::streambuf* previous_;
};

TEST_F(TaskWaitTest, StartFiltersTheTaskAndTheTypesItsModeWaitsFor) {
  struct Case {
    bool wait, progress;
    std::vector<std::uint32_t> included, excluded;
  };
  const Case cases[] = {
      {false, false, {1}, kDefaultExcluded},
      {true, false, {}, kDefaultExcluded},
      {false, true, {47, 1, 42, 30}, {14, 66, 38, 115}},
  };
  manager.result = quon::MakeResult(0x1);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.wait) + std::to_string(c.progress));
    EXPECT_THROW(Make<StartTask>(c.wait, c.progress)->Exec(&remote), ActionInvalidResultException);
    EXPECT_EQ(Types(service.filter.IncludedEventTypes), c.included);
    EXPECT_EQ(Types(service.filter.ExcludedEventTypes), c.excluded);
    ASSERT_EQ(service.filter.FieldConditions.size(), 1u);
    EXPECT_EQ(service.filter.FieldConditions[0].Name, types::AdditionalName::TaskName);
    const auto* task = service.filter.FieldConditions[0].Value.GetIf<kind::String16>();
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(std::u16string(task->data(), task->size()), u"Nightly");
    ::signal(SIGINT, SIG_DFL);  // a refused start leaves the handlers in place
    ::signal(SIGTERM, SIG_DFL);
  }
  EXPECT_EQ(service.subscribes, 3);
  EXPECT_EQ(service.unsubscribes, 0);
}

TEST_F(TaskWaitTest, PlainStartEndsAtStartedOrStopped) {
  for (const std::uint32_t final : {types::TaskState::Started, types::TaskState::Stopped}) {
    SCOPED_TRACE(final);
    service.unsubscribes = 0;
    manager.events = {StateEvent(types::TaskState::Starting), StateEvent(final)};
    const CommandResult result = Run(Make<StartTask>(false));
    EXPECT_EQ(result.text, "Task has been started\n");
    EXPECT_EQ(result.code, 0);
  }
  EXPECT_EQ(Output(), "");
  EXPECT_EQ(manager.calls, "Start Start");
  EXPECT_TRUE(manager.detailWasEmpty);
}

TEST_F(TaskWaitTest, StartWithWaitPrintsEveryEventUntilStoppedAndAnUpdateErrorMakesTheCode1) {
  manager.events = {StateEvent(types::TaskState::Started, 1), TypedEvent(EventName::UpdateError, 2),
                    StateEvent(types::TaskState::Stopped, 3), StateEvent(types::TaskState::Started, 4)};
  const CommandResult result = Run(Make<StartTask>(true));
  EXPECT_EQ(result.text, "");
  EXPECT_EQ(result.code, 1);
  // The event queued behind the final one belongs to the same batch, or the wait is over before it.
  const std::string head = "Waiting for events from Event Manager\n";
  const std::string three = head + Blocks({manager.events[0], manager.events[1], manager.events[2]});
  EXPECT_TRUE(Output() == three || Output() == three + Blocks({manager.events[3]})) << Output();
}

TEST_F(TaskWaitTest, StartWithProgressRedrawsTheBarFromProgressEvents) {
  Event noProgress = TypedEvent(EventName::ODSProgressChanged, 9);
  manager.events = {
      ProgressEvent(EventName::ODSProgressChanged, types::AdditionalName::ODSProgress, 42),
      noProgress,
      ProgressEvent(EventName::UpdateProgressChanged, types::AdditionalName::UpdateProgress, 99),
      TypedEvent(EventName::UpdateError, 10),
      StateEvent(types::TaskState::Started, 11),
      StateEvent(types::TaskState::Stopped, 12)};
  const CommandResult result = Run(Make<StartTask>(false, true));
  EXPECT_EQ(result.code, 1);
  EXPECT_EQ(result.text, "");
  EXPECT_EQ(Output(), "Task progress:\n" + Bar(0, "  0%") + "\r" + Bar(21, " 42%") + "\r" + Bar(49, " 99%") +
                          "\r" + Bar(50, "100%") + "\n");
  EXPECT_NE(env.tracer.Joined().find("Unexpected event: 30"), std::string::npos);
}

// The event's text goes to a tracer that takes detail records, and is made for nothing else when
// only the progress bar is drawn.
TEST_F(TaskWaitTest, EachEventIsTracedWithItsTextOnlyWhereDetailIsTaken) {
  constexpr const char* kSignature =
      "virtual result_t vesk::remote_actions::StartTask::HandleEvent(const vesk::Event&)";
  for (const bool detail : {false, true}) {
    SCOPED_TRACE(detail);
    service.unsubscribes = 0;
    env.tracer.AcceptUpTo(detail ? quon::traceLevelDetail : quon::traceLevelWarning);
    const Event progress =
        ProgressEvent(EventName::ODSProgressChanged, types::AdditionalName::ODSProgress, 7);
    manager.events = {progress, StateEvent(types::TaskState::Stopped, 12)};
    Run(Make<StartTask>(false, true));
    const std::string traced = env.tracer.Joined();
    const std::string record = std::string(kSignature) + "\n" + Blocks({progress});
    EXPECT_EQ(traced.find(record) != std::string::npos, detail) << traced;
    EXPECT_EQ(traced.find(kSignature) != std::string::npos, detail) << traced;
  }
}

TEST_F(TaskWaitTest, AnInterruptEndsTheWaitWithoutStoppingTheTask) {
  manager.events = {ProgressEvent(EventName::ODSProgressChanged, types::AdditionalName::ODSProgress, 10)};
  manager.interruptAfter = true;
  const CommandResult result = Run(Make<StartTask>(false, true));
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(Output(), "Task progress:\n" + Bar(0, "  0%") + "\r" + Bar(5, " 10%"));
  EXPECT_EQ(manager.calls, "Start");
}

TEST_F(TaskWaitTest, OnlyANumericStoppedStateEndsTheWait) {
  Event text = StateEvent(0, 1);
  text.AdditionalData[0].Value = quon::Variant::Make<kind::String16>(quon::types::string16_t(u"6"));
  manager.events = {text, StateEvent(types::TaskState::Stopping, 2),
                    StateEvent(types::TaskState::Stopped, 3)};
  Run(Make<StopTask>(true));
  EXPECT_EQ(Output(), Blocks(manager.events));
}

TEST_F(TaskWaitTest, AStateChangeWithoutAStateIsAnInternalError) {
  struct Case {
    bool start;
    const char* text;
  };
  for (const Case& c : {Case{true, "Internal server error (3)"}, Case{false, "Internal server error (1)"}}) {
    SCOPED_TRACE(c.text);
    service.unsubscribes = 0;
    manager.events = {TypedEvent(EventName::TaskStateChanged)};
    try {
      if (c.start)
        Run(Make<StartTask>(false));
      else
        Run(Make<StopTask>(false));
      FAIL() << "no error";
    } catch (const std::runtime_error& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
    EXPECT_EQ(service.unsubscribes, 1);
  }
  EXPECT_NE(env.tracer.Joined().find("Cannot get task state"), std::string::npos);
}

TEST_F(TaskWaitTest, PlainStopReportsAfterTheStoppedStateAndWaitPrintsOnlyEvents) {
  manager.events = {StateEvent(types::TaskState::Stopping, 1), StateEvent(types::TaskState::Stopped, 2)};
  CommandResult result = Run(Make<StopTask>(false));
  EXPECT_EQ(result.text, "Task has been stopped\n");
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(Output(), "");
  EXPECT_EQ(Types(service.filter.IncludedEventTypes), std::vector<std::uint32_t>{1});

  service.unsubscribes = 0;
  result = Run(Make<StopTask>(true));
  EXPECT_EQ(result.text, "");
  EXPECT_EQ(Output(), Blocks(manager.events));
  EXPECT_TRUE(service.filter.IncludedEventTypes.empty());
  EXPECT_EQ(Types(service.filter.ExcludedEventTypes), kDefaultExcluded);
}

TEST_F(TaskWaitTest, AnInterruptedStopStillReportsTheTaskStopped) {
  manager.events = {StateEvent(types::TaskState::Stopping)};
  manager.interruptAfter = true;
  const CommandResult result = Run(Make<StopTask>(false));
  EXPECT_EQ(result.text, "Task has been stopped\n");
  EXPECT_EQ(result.code, 0);
}

TEST_F(TaskWaitTest, AStopThatOnlyDisabledTheTaskDoesNotWait) {
  manager.result = quon::MakeResult(0xa6410003);
  const CommandResult result = Make<StopTask>(false)->Exec(&remote);
  EXPECT_EQ(result.text, "Task was enabled, but not started. Task is now disabled.\n");
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(service.unsubscribes, 0);
}

TEST_F(TaskWaitTest, StartResultsBecomeTheirCommandErrors) {
  ExpectResults<StartTask>({
      {0x8000004c, typeid(InvalidTaskIdentifierException), "Task not found: 'Nightly'"},
      {0xa6410008, typeid(InvalidTaskStateException), "only stopped tasks can be started"},
      {0x80000067, typeid(TaskManagementException), "only one Update task can be started at a time"},
      {0xad280003, typeid(TaskBlockedByPolicyException), "Task start is blocked by policy"},
      {0xad280002, typeid(TaskManagementException), "Protection is disabled"},
      {0x1, typeid(ActionInvalidResultException), "Could not start task"},
      {0x8000004b, typeid(ActionInvalidResultException), "Could not start task"},
  });
}

TEST_F(TaskWaitTest, StopResultsBecomeTheirCommandErrors) {
  ExpectResults<StopTask>({
      {0x8000004c, typeid(InvalidTaskIdentifierException), "Task not found: 'Nightly'"},
      {0xa6410008, typeid(InvalidTaskStateException), "only started tasks can be stopped"},
      {0xad280003, typeid(TaskBlockedByPolicyException), "Task stopping is blocked by policy"},
      {0x8000004b, typeid(TaskManagementException), "Could not stop task"},
      {0x1, typeid(ActionInvalidResultException), "Unknown Error(1)"},
      {0x80000067, typeid(ActionInvalidResultException), "Unknown Error(-2147483545)"},
  });
}

TEST_F(TaskWaitTest, AMissingTaskManagerFailsAfterSubscribing) {
  remote.FailLookup(IVeskTaskManager::IID, quon::errNotFound);
  try {
    Make<StartTask>(false)->Exec(&remote);
    FAIL() << "no error";
  } catch (const quon::CheckResultFailedException& e) {
    EXPECT_EQ(e.Line(), 76);
    EXPECT_EQ(e.Code(), quon::errNotFound);
    EXPECT_NE(testing::MessageOf(e).find("Cannot get interface IVeskTaskManager"), std::string::npos);
  }
  EXPECT_EQ(service.subscribes, 1);
}

TEST(VariantEqualsIntegerTest, ComparesNumbersOfEveryIntegralAndTheDoubleKindAndNothingElse) {
  const std::uint32_t six = 6;
  const std::uint64_t sixAsDouble = std::bit_cast<std::uint64_t>(6.0);
  struct Case {
    quon::Variant value;
    std::int64_t n;
    bool equal;
  };
  const Case cases[] = {
      {quon::Variant::Make<kind::UInt32>(6), 6, true},
      {quon::Variant::Make<kind::UInt32>(5), 6, false},
      {quon::Variant::Make<kind::Bool>(true), 1, true},
      {quon::Variant::Make<kind::Int8>(-1), -1, true},
      {quon::Variant::Make<kind::Int64>(6), 6, true},
      {quon::Variant::Make<kind::UInt64>(6), 6, true},
      {quon::Variant::Make<kind::UInt64>(UINT64_MAX), -1, false},
      {quon::Variant::Make<kind::Array + kind::UInt32>(&six), 6, true},
      {quon::Variant::Make<kind::Qword>(std::bit_cast<std::uint64_t>(6.0)), 6, true},
      {quon::Variant::Make<kind::Qword>(std::bit_cast<std::uint64_t>(-1.0)), -1, true},
      {quon::Variant::Make<kind::Qword>(std::bit_cast<std::uint64_t>(6.5)), 6, false},
      {quon::Variant::Make<kind::Qword>(std::bit_cast<std::uint64_t>(1e300)), 6, false},
      {quon::Variant::Make<kind::Array + kind::Qword>(&sixAsDouble), 6, true},
      {quon::Variant::Make<kind::String16>(quon::types::string16_t(u"6")), 6, false},
      {quon::Variant::Make<kind::DateTime>(quon::datetime_t{}), 0, false},
      {quon::Variant(), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.Kind());
    EXPECT_EQ(VariantEqualsInteger(c.value, c.n), c.equal);
  }
}

}  // namespace
}  // namespace vesk::remote_actions
