// The scan actions against a fake scan factory whose task delivers its events from another thread when
// started, and the matching of the wait-events action.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <bit>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "quon/encoding/conversions.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/scan_container.h"
#include "remote_actions/scan_file.h"
#include "remote_actions/scan_task_steps.h"
#include "remote_actions/tests/action_environment.h"
#include "remote_actions/tests/fake_subscription.h"
#include "remote_actions/wait_events.h"
#include "vesk_common/interfaces/task_manager.h"

namespace vesk::remote_actions {
namespace {

namespace kind = quon::variant_kind;
using testing::ActionEnvironment;
using testing::FakeSubscription;
using testing::StateEvent;

// Plays the scan service. Start and Stop return at once while a separate thread hands events to
// the receiver that the action subscribed, so the action's wait is exercised across threads. The
// tests choose the events and the result codes through the public fields. References are only
// counted, as the fixture owns the object.
class FakeScanTask : public IVeskScanTask {
 public:
  FakeScanTask(FakeSubscription& events, quon::IAllocator* allocator)
      : events_(events), allocator_(allocator) {}
  // Waits for the delivery thread, which may still be handing events to the action after its wait ended.
  void Join() {
    // The check allows a call before any start and repeated calls, since joining a thread that is
    // not joinable throws.
    if (delivery_.joinable()) delivery_.join();
  }
  ~FakeScanTask() {
    // Destroying a std::thread that is still joinable ends the process, so the last delivery is
    // waited for here as well.
    if (delivery_.joinable()) delivery_.join();
  }

  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }

  result_t GetEventsSubscription(IRemoteEventsSubscription** subscription) override {
    // The pointer is handed out with a reference that the caller has to release.
    events_.AddRef();
    *subscription = &events_;
    return quon::sOk;
  }
  result_t Start() override {
    // A refused start delivers nothing, so an action that waited regardless would hang.
    if (startResult != quon::sOk) return startResult;
    Deliver(onStart, interruptAfterStart);
    return quon::sOk;
  }
  result_t Stop() override {
    // Counted before anything else and also for a refused stop, because a test thread polls this
    // counter to learn that the stop was asked.
    ++stops;
    // Only an accepted stop produces the Stopped event; in the interrupt tests this event ends the
    // action's wait.
    if (stopResult == quon::sOk) Deliver({StateEvent(types::TaskState::Stopped, 9)}, false);
    return stopResult;
  }
  // Three answers are possible: an error code, success with `out` left untouched when
  // hasStatistics is false, or success with a record made from `statistics`.
  result_t GetStatistics(quon::any_struct_t& out) override {
    if (statisticsResult != quon::sOk) return statisticsResult;
    if (hasStatistics)
      quon::any_struct_t::create(out, &statistics, ScanTaskStatistics::typeInfo,
                                 quon::abi_v1_allocator(allocator_));
    return quon::sOk;
  }

  long references = 0;
  std::atomic<int> stops{0};
  std::vector<Event> onStart;
  bool interruptAfterStart = false;
  result_t startResult = quon::sOk;
  result_t stopResult = quon::sOk;
  result_t statisticsResult = quon::sOk;
  bool hasStatistics = true;
  ScanTaskStatistics statistics;

 private:
  void Deliver(std::vector<Event> events, bool interrupt) {
    // Assigning to a joinable thread would end the process. Waiting also keeps the order: the
    // events of Start are all handed over before Stop delivers its own.
    Join();
    // Read before the thread starts, so a later subscription cannot redirect this delivery. The
    // action must have subscribed before it calls Start, as the pointer is used without a check.
    IRemoteEventsReceiver* target = events_.receiver;
    // The thread owns its events, so a test may change onStart for the next scan without touching
    // a running delivery.
    delivery_ = std::thread([target, events = std::move(events), interrupt] {
      for (const Event& event : events) target->OnMessageReceive(event);
      // Sent only after the last event was handed over, so the interrupt cannot overtake the
      // Started event. The signal goes to the whole process, as Ctrl+C in a terminal would.
      if (interrupt) kill(getpid(), SIGINT);
    });
  }

  FakeSubscription& events_;
  quon::IAllocator* allocator_;
  std::thread delivery_;
};

// One object serves as both factories and hands out the same task each time. It records what it
// was asked for so that tests can tell which input reached the service. The constant reference
// counts fit an object that the fixture owns.
class FakeScanFactory : public IVeskScanFileFactory, public IVeskScanContainerFactory {
 public:
  explicit FakeScanFactory(FakeScanTask& task) : task_(task) {}

  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }

  result_t Create(const quon::any_struct_t&, const ScanPathList& given,
                  const quon::optional<std::int32_t>& action, IVeskScanTask** task,
                  OptionalScanCreateNote&) override {
    // Counted before a possible refusal, so `creates` is the number of requests, not of tasks
    // created.
    ++creates;
    for (const auto& path : given) paths.emplace_back(path.c_str(), path.size());
    // Overwritten by each request, while `paths` keeps growing over the whole test.
    scanAction = action;
    return Answer(task);
  }
  result_t Create(const quon::types::string8_t& given, IVeskScanTask** task,
                  OptionalScanCreateNote&) override {
    ++creates;
    paths.emplace_back(given.c_str(), given.size());
    return Answer(task);
  }

  int creates = 0;
  std::vector<std::string> paths;
  quon::optional<std::int32_t> scanAction;
  result_t createResult = quon::sOk;

 private:
  result_t Answer(IVeskScanTask** task) {
    // A refusal leaves the out pointer and the task's reference count unchanged.
    if (createResult != quon::sOk) return createResult;
    task_.AddRef();
    *task = &task_;
    return quon::sOk;
  }
  FakeScanTask& task_;
};

class ScanActionsTest : public ::testing::Test {
 protected:
  ScanActionsTest() {
    // The cast chooses the interface to register. The factory has two bases, so its own type would
    // not say which of them is meant.
    remote.Register(static_cast<IVeskScanFileFactory*>(&factory));
    remote.Register(static_cast<IVeskScanContainerFactory*>(&factory));
    // The course of a normal scan, which ends on Stopped. Tests of an interrupt replace this list
    // with Started alone, so that nothing ends the wait by itself.
    task.onStart = {StateEvent(types::TaskState::Started, 1), StateEvent(types::TaskState::Stopping, 2),
                    StateEvent(types::TaskState::Stopped, 3)};
  }

  // Joins the task's delivery thread before the action it delivers to goes.
  struct DeliveryJoin {
    FakeScanTask& task;
    ~DeliveryJoin() { task.Join(); }
  };

  CommandResult ScanFiles(std::vector<std::string> paths, const std::string& action = "") {
    quon::objptr_t<ScanFile> scan;
    CreateActionObject(scan, &env.locator);
    // Declared after `scan` and therefore destroyed before it, also when Exec throws. With the
    // order reversed, the thread could call into an action that is already gone.
    const DeliveryJoin join{task};
    scan->SetPathList(std::move(paths));
    scan->SetAction(action);
    return scan->Exec(&remote);
  }
  CommandResult ScanContainers(std::vector<std::string> names) {
    quon::objptr_t<ScanContainer> scan;
    CreateActionObject(scan, &env.locator);
    const DeliveryJoin join{task};
    scan->SetContainerList(std::move(names));
    return scan->Exec(&remote);
  }

  // The order matters: the task is built from `events` and the allocator of `env`, and the factory
  // from the task, so each must be declared after what it refers to.
  ActionEnvironment env;
  test_support::FakeServiceLocator remote;
  FakeSubscription events;
  FakeScanTask task{events, &env.allocator};
  FakeScanFactory factory{task};
};

TEST_F(ScanActionsTest, FileScanReturnsTheStatisticsWithTheDetectionCode) {
  // The root directory exists on any system the test runs on, so it passes the path check without
  // a file being set up.
  CommandResult clean = ScanFiles({"/"});
  EXPECT_EQ(clean.code, 0);
  // The 16 characters are the carriage return and the 15 of "Scanned objects".
  EXPECT_EQ(clean.text.substr(0, 16), "\rScanned objects");
  EXPECT_FALSE(factory.scanAction.has_value()) << "no action word, no scan action";
  EXPECT_EQ(events.unsubscribes, 1);

  task.statistics.totalDetectedObjects = 1;
  const CommandResult found = ScanFiles({"/"});
  // A single detected object changes the code from 0 to this one, and the statistics are still
  // returned as text.
  EXPECT_EQ(found.code, 0x2d280049);
  EXPECT_NE(found.text.find("Total detected objects              : 1"), std::string::npos) << found.text;
}

// Success without a record is not an error: there is nothing to print, and no detection can be
// read from it.
TEST_F(ScanActionsTest, FileScanWithoutStatisticsRecordGivesEmptySuccess) {
  task.hasStatistics = false;
  const CommandResult result = ScanFiles({"/"});
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.text, "");
}

TEST_F(ScanActionsTest, ActionWordsIgnoreLetterCaseButMustMatchWhole) {
  const struct {
    const char* word;
    int value;
  } accepted[] = {{"remove", 1},      {"REMOVE", 1}, {"Cure", 0},  {"disinfect", 0},
                  {"Recommended", 2}, {"skip", 3},   {"BLOCK", 4}, {"allow", 5}};
  for (const auto& row : accepted) {
    ScanFiles({"/"}, row.word);
    ASSERT_TRUE(factory.scanAction.has_value()) << row.word;
    EXPECT_EQ(*factory.scanAction, row.value) << row.word;
  }
  // A shortened word, a trailing space and an extra letter: neither a prefix match nor trimming
  // may let these through. The message quotes the word exactly as given.
  for (const char* word : {"Remov", "Remove ", "Removes"}) {
    try {
      ScanFiles({"/"}, word);
      ADD_FAILURE() << word;
    } catch (const InvalidSettingsException& e) {
      EXPECT_EQ(std::string(e.what()), std::string("Unknown '--action' option '") + word + "'");
    }
  }
  // Eight words were accepted and three refused.
  EXPECT_EQ(factory.creates, 8) << "refused words never reach the service";
}

TEST_F(ScanActionsTest, PathsAreLimitedAndCheckedBeforeTheServiceIsAsked) {
  EXPECT_EQ(ScanFiles(std::vector<std::string>(99, "/")).code, 0);
  try {
    // These paths do not exist either, so the syntax error shows that the number of paths is
    // checked before the paths themselves.
    ScanFiles(std::vector<std::string>(100, "/no/such/path"));
    ADD_FAILURE();
  } catch (const InvalidSyntaxException& e) {
    EXPECT_STREQ(e.what(), "Invalid arguments. Number of paths must be less than 100.");
  }
  try {
    // One bad path refuses the whole list, although the first one is valid.
    ScanFiles({"/", "/no/such/path"});
    ADD_FAILURE();
  } catch (const InvalidPathException& e) {
    EXPECT_STREQ(e.what(), "Invalid path to file: '/no/such/path'");
  }
  // Only the scan of 99 paths got as far as the factory.
  EXPECT_EQ(factory.creates, 1);
}

TEST_F(ScanActionsTest, CreateAndStartRefusalsBecomeTheirCommandErrors) {
  // The codes are kept unsigned because those with the top bit set do not fit a signed 32-bit
  // literal without narrowing; they are cast when handed to the fakes. A zero lets that step
  // succeed.
  const struct {
    std::uint32_t create;
    std::uint32_t start;
    const std::type_info& error;
    const char* text;
  } cases[] = {
      {0x80000067, 0, typeid(TaskManagementException), "Could not create task"},
      {0xad280001, 0, typeid(TaskManagementException),
       "Could not execute command: the limit of simultaneously occurring 'scan-file' tasks has been reached"},
      {0x8000004c, 0, typeid(TaskManagementException), "Could not create task"},
      {0, 0xad280002, typeid(TaskManagementException), "Protection is disabled"},
      {0, 0x80000046, typeid(ActionInvalidResultException), "Could not start task"},
  };
  for (const auto& row : cases) {
    factory.createResult = static_cast<result_t>(row.create);
    task.startResult = static_cast<result_t>(row.start);
    // Both actions must translate a code alike, down to the text that names 'scan-file' for a
    // container scan too.
    for (bool container : {false, true}) {
      try {
        container ? ScanContainers({"web"}) : ScanFiles({"/"});
        ADD_FAILURE() << std::hex << row.create << " " << row.start;
      } catch (const CommandException& e) {
        // typeid of the reference gives the class actually thrown, so another subclass of
        // CommandException does not pass.
        EXPECT_EQ(typeid(e), row.error) << std::hex << row.create << " " << row.start;
        EXPECT_STREQ(e.what(), row.text);
      }
    }
  }
}

TEST_F(ScanActionsTest, StateEventWithoutStateEndsTheWait) {
  Event event = StateEvent(types::TaskState::Stopped);
  // The event still announces a state change but carries no state. The failure must reach the
  // caller of Exec and not stay in the delivery thread, and the subscription must be given up on
  // this path as well.
  event.AdditionalData.clear();
  task.onStart = {event};
  EXPECT_THROW(ScanFiles({"/"}), std::runtime_error);
  EXPECT_EQ(events.unsubscribes, 1);
}

TEST_F(ScanActionsTest, StoppedStateCountsByValueWhateverIntegerKindCarriesIt) {
  // StateEvent supplies the field and its value is then replaced, so only the kind that carries
  // the 6 differs from a normal Stopped event.
  Event wide = StateEvent(0);
  wide.AdditionalData[0].Value = quon::Variant::Make<kind::UInt64>(6);
  Event text = StateEvent(0);
  text.AdditionalData[0].Value = quon::Variant::Make<kind::String16>(quon::types::string16_t(u"6"));
  task.onStart = {text, wide};
  EXPECT_EQ(ScanContainers({"web"}).code, 0);
  EXPECT_EQ(ScanFiles({"/"}).code, 0);
}

TEST_F(ScanActionsTest, StoppedStateCountsWhenADoubleCarriesIt) {
  Event stopped = StateEvent(0);
  // Qword carries the bit pattern of a double, so 6.0 has to be compared as a number. 6.25 below
  // must not be cut down to 6 and taken for Stopped.
  stopped.AdditionalData[0].Value = quon::Variant::Make<kind::Qword>(std::bit_cast<std::uint64_t>(6.0));
  EXPECT_TRUE(IsStoppedEvent(nullptr, stopped));
  stopped.AdditionalData[0].Value = quon::Variant::Make<kind::Qword>(std::bit_cast<std::uint64_t>(6.25));
  EXPECT_FALSE(IsStoppedEvent(nullptr, stopped));
}

// Nothing but the interrupt can end this scan: the signal makes the action call Stop, the fake
// then delivers Stopped, and the statistics are fetched as after a normal end. The code stays 0.
TEST_F(ScanActionsTest, InterruptedFileScanStillPrintsItsStatistics) {
  task.onStart = {StateEvent(types::TaskState::Started)};
  task.interruptAfterStart = true;
  const CommandResult result = ScanFiles({"/"});
  EXPECT_EQ(task.stops, 1);
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(result.text.substr(0, 16), "\rScanned objects");
}

TEST_F(ScanActionsTest, InterruptedFileScanWithCallbackIsCancelled) {
  task.onStart = {StateEvent(types::TaskState::Started)};
  task.interruptAfterStart = true;
  quon::objptr_t<ScanFile> scan;
  CreateActionObject(scan, &env.locator);
  const DeliveryJoin join{task};
  scan->SetPathList({"/"});
  int seen = 0;
  // The callback is the only difference from the test above, and it turns the same interrupt into
  // a cancellation without text.
  scan->SetVarnelCallback([&seen](const Event&) { ++seen; });
  const CommandResult result = scan->Exec(&remote);
  EXPECT_EQ(result.code, quon::errOperationCancelled);
  EXPECT_EQ(result.text, "");
  EXPECT_EQ(seen, 2) << "the callback sees the Started and the Stopped event";
  // The type is null as long as the record was never filled.
  EXPECT_FALSE(scan->GetTaskStatistics().type()) << "no statistics were fetched";
}

TEST_F(ScanActionsTest, InterruptedContainerScanTellsItInItsText) {
  task.onStart = {StateEvent(types::TaskState::Started)};
  task.interruptAfterStart = true;
  task.statistics.totalDetectedObjects = 3;
  CommandResult result = ScanContainers({"web", "second"});
  EXPECT_EQ(factory.paths, std::vector<std::string>{"web"}) << "only the first name is scanned";
  // With statistics at hand the detection code wins over the cancellation; the text alone tells of
  // the interrupt. The 27 characters checked next are the 26 of the first line with its newline,
  // and the carriage return that opens the statistics.
  EXPECT_EQ(result.code, 0x2d280049);
  EXPECT_EQ(result.text.substr(0, 27), "Scan task was interrupted\n\r");

  // Without a record there is no detection to report, so the code becomes the cancellation and the
  // text ends after the first line.
  task.hasStatistics = false;
  result = ScanContainers({"web"});
  EXPECT_EQ(result.code, quon::errOperationCancelled);
  EXPECT_EQ(result.text, "Scan task was interrupted\n");

  // When the statistics call itself fails, its code replaces the cancellation and a second
  // sentence is added.
  task.statisticsResult = quon::eFail;
  result = ScanContainers({"web"});
  EXPECT_EQ(result.code, quon::eFail);
  EXPECT_EQ(result.text, "Scan task was interrupted\nScan task statistic is not available");
}

TEST_F(ScanActionsTest, ContainerStopOfAStoppedTaskIsAccepted) {
  task.onStart = {StateEvent(types::TaskState::Started)};
  task.interruptAfterStart = true;
  // With this result the fake counts the stop but delivers nothing. The action has to take the
  // refusal as "already stopped" and keep waiting for the event.
  task.stopResult = task_result::InvalidState;
  task.hasStatistics = false;
  // Nothing delivers Stopped after the refused stop: a second interrupt ends nothing, so the test
  // sends the state itself once the stop was asked.
  std::thread stopper([this] {
    while (task.stops == 0) std::this_thread::yield();
    // Runs only after the stop was counted, by which time the action has subscribed and the
    // receiver is set.
    events.receiver->OnMessageReceive(StateEvent(types::TaskState::Stopped));
  });
  const CommandResult result = ScanContainers({"web"});
  stopper.join();
  EXPECT_EQ(result.code, quon::errOperationCancelled);

  // Any other refusal is an error: the action throws and does not wait, so no thread has to send
  // Stopped in this run.
  task.stopResult = quon::eFail;
  EXPECT_THROW(ScanContainers({"web"}), TaskManagementException);
}

TEST_F(ScanActionsTest, EmptyContainerListIsAMissingArgument) {
  EXPECT_THROW(ScanContainers({}), MissingRequiredParameter);
  // The empty list is refused before the factory is asked.
  EXPECT_EQ(factory.creates, 0);
}

// Sets only the three members that the matching tests vary; the group and the conjunction keep
// their defaults.
QueryCondition Condition(const char16_t* field, const char16_t* operation, quon::Variant value) {
  QueryCondition condition;
  condition.fieldName = field;
  condition.operation = operation;
  condition.value = std::move(value);
  return condition;
}

quon::Variant Text(const char16_t* text) {
  return quon::Variant::Make<kind::String16>(quon::types::string16_t(text));
}

TEST(WaitEventsMatching, EveryConditionMustHoldOnHeadOrAdditionalFields) {
  ActionEnvironment env;
  Event event = StateEvent(types::TaskState::Stopped);
  // The same field name is added twice, so the rows for "Second" and "Third" show that one equal
  // entry is enough, not necessarily the first.
  event.AdditionalData.push_back(EventDataEntry{types::AdditionalName::TaskName, Text(u"First")});
  event.AdditionalData.push_back(EventDataEntry{types::AdditionalName::TaskName, Text(u"Second")});
  // No conditions match any event. Field names are case-sensitive, a field that the event lacks
  // fails its condition, and a number such as the event type is compared with the text "1".
  const struct {
    std::vector<QueryCondition> conditions;
    bool matches;
  } cases[] = {
      {{}, true},
      {{Condition(u"EventType", u"==", Text(u"1"))}, true},
      {{Condition(u"eventtype", u"==", Text(u"1"))}, false},
      {{Condition(u"TaskName", u"==", Text(u"Second"))}, true},
      {{Condition(u"TaskName", u"==", Text(u"Third"))}, false},
      {{Condition(u"Initiator", u"==", Text(u"Product"))}, false},
      {{Condition(u"EventType", u"==", Text(u"1")), Condition(u"TaskId", u"==", Text(u"4"))}, false},
  };
  for (const auto& row : cases) {
    QueryFilter filter;
    for (const QueryCondition& condition : row.conditions) filter.conditions.push_back(condition);
    EXPECT_EQ(WaitEvents::Matches(&env.tracer, filter, event), row.matches)
        << (row.conditions.empty() ? "" : quon::ConvertUtf16ToUtf8(row.conditions[0].fieldName));
  }
  QueryFilter twoConditions;
  // The condition that fails is put first. An evaluation that stopped at the first failure would
  // leave one "check " record instead of two.
  twoConditions.conditions.push_back(Condition(u"TaskId", u"==", Text(u"4")));
  twoConditions.conditions.push_back(Condition(u"EventType", u"==", Text(u"1")));
  // Marks where the records of this call begin, so those of the table above are not counted.
  const std::size_t before = env.tracer.Records().size();
  EXPECT_FALSE(WaitEvents::Matches(&env.tracer, twoConditions, event));
  const std::vector<std::string> records = env.tracer.Records();
  int checks = 0;
  for (std::size_t i = before; i < records.size(); ++i) checks += records[i].rfind("check ", 0) == 0;
  EXPECT_EQ(checks, 2) << "every condition is evaluated";
}

// What `print` writes to standard output while that is a pseudo-terminal; nothing without one.
template <class Print>
std::optional<std::string> PrintedOnTerminal(Print print) {
  int master = -1;
  int slave = -1;
  if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) return std::nullopt;
  // In raw mode the terminal does not turn "\n" into "\r\n", which the expected text relies on.
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  // Text buffered earlier belongs to the real output and must leave before descriptor 1 is
  // switched.
  std::cout.flush();
  const int saved = dup(1);
  dup2(slave, 1);
  // Nothing reads the master until this has returned, so the output must be small enough for the
  // terminal's buffer; more would block the write.
  print();
  // Flushed while descriptor 1 is still the terminal, or the buffered text would go to the
  // restored output and be missed.
  std::cout.flush();
  dup2(saved, 1);
  close(saved);
  close(slave);
  std::string shown;
  char buffer[512];
  pollfd ready{master, POLLIN, 0};
  // The timeout of 0 is enough because everything was written before the loop. It ends once no
  // input is left, even though the closed slave keeps reporting a hang-up.
  while (poll(&ready, 1, 0) == 1 && (ready.revents & POLLIN)) {
    const ssize_t count = read(master, buffer, sizeof buffer);
    // With the slave closed, reading past the last byte can fail instead of giving 0, so both end
    // the loop.
    if (count <= 0) break;
    shown.append(buffer, static_cast<std::size_t>(count));
  }
  close(master);
  return shown;
}

TEST(WaitEventsOutput, EventFieldsReachATerminalEscaped) {
  ActionEnvironment env;
  quon::objptr_t<WaitEvents> wait;
  CreateActionObject(wait, &env.locator);
  Event event = StateEvent(types::TaskState::Stopped);
  // An escape sequence that clears the screen and a bell: written raw, a task name could control
  // the user's terminal.
  event.AdditionalData.push_back(EventDataEntry{types::AdditionalName::TaskName, Text(u"a\x1b[2Jb\a")});
  const std::optional<std::string> shown = PrintedOnTerminal([&] { wait->HandleEvent(event); });
  if (!shown) GTEST_SKIP() << "no pseudo-terminal";
  EXPECT_NE(shown->find("TaskName=a\\x1b[2Jb\\x07\n"), std::string::npos) << *shown;
  // The search covers the whole output, so the raw bytes may not appear in another field or beside
  // the escaped form either.
  EXPECT_EQ(shown->find('\x1b'), std::string::npos);
  EXPECT_EQ(shown->find('\a'), std::string::npos);
}

}  // namespace
}  // namespace vesk::remote_actions
