// The service in process, reached through the real transport over a socket in a private directory.
#include "platform/service/service.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/service/store/document_store.h"
#include "platform/service/store/statement.h"
#include "platform/service/tests/service_client.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/task_manager.h"
#include "vesk_common/task_settings/task_defaults.h"
#include "vesk_common/task_settings/task_settings.h"
#include "vesk_common/tools/local_users.h"

namespace {

using service_test::Describe;
using service_test::RecordingReceiver;
using service_test::ServiceClient;
using service_test::TaskFilter;
namespace State = vesk::types::TaskState;
using Text = quon::types::string16_t;

// The refusals the actions map to their messages.
constexpr result_t kTaskNotFound = quon::errNotFound;
constexpr result_t kInvalidTaskState = vesk::task_result::InvalidState;
// Create answers with the same code when a name is taken; for Start it means that another update
// is running.
constexpr result_t kOneUpdateAtATime = quon::errAlreadyDone;
constexpr result_t kNotSuspendable = quon::errInvalidArgument;

// Comparing texts checks order, count and content of the events at once, and a mismatch prints
// readable lines.
std::vector<std::string> Described(const std::vector<vesk::Event>& events) {
  std::vector<std::string> texts;
  for (const vesk::Event& event : events) texts.push_back(Describe(event));
  return texts;
}

// Each test gets a directory of its own with the control socket and the state directory, a service
// in this process, and a list of clients. The first client is the one that Tasks, Subscribe,
// StateOf and Run use, so StartService has to come before them.
class ServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velt-service-test-XXXXXX";
    // mkdtemp writes the final name over the X characters, which is why pattern is an array and
    // not a pointer to a literal.
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    directory_ = pattern;
    state_ = directory_ + "/private";
    // The state directory lies beside the socket and is open to its owner alone. The service keeps
    // its database there.
    ASSERT_EQ(::mkdir(state_.c_str(), 0700), 0);
  }
  void TearDown() override {
    // The clients let go first, then the service ends, and the directory goes last, when the
    // service no longer uses the database and the socket in it.
    for (auto& client : clients_) client->Disconnect();
    service_.reset();
    std::filesystem::remove_all(directory_);
  }

  void StartService(const std::string& scenario = "") {
    // Kept so that RestartService can give the next service the same text.
    scenario_ = scenario;
    service::ServiceOptions options;
    options.socketPath = directory_ + "/control";
    options.stateDirectory = state_;
    std::istringstream text(scenario);
    options.scenario = service::ParseScenario(text);
    // The callback reads roles_ at the time of the call, so a test can change the caller's role
    // while its connection stays open. It also records which uid the transport reported.
    options.roles = [this](const remoting::PeerCredentials& caller) {
      callerUid_ = caller.uid;
      return roles_.load();
    };
    service_ = std::make_unique<service::Service>(std::move(options));
    // The client connects to the socket that Listen sets up, so this has to succeed first.
    ASSERT_EQ(service_->Listen(), quon::sOk);
    // Clients of an earlier service are destroyed here, which ends every reference and pointer to
    // them. The client connected next becomes the front one.
    clients_.clear();
    // The service runs inside the test process, so the server uid to trust is the test's own.
    ASSERT_EQ(Connect().Connect(directory_ + "/control", ::getuid()), quon::sOk);
  }
  // The state directory stays as it is, so the new service finds what the old one stored. The old
  // one must be gone before the new one opens the same socket path and database.
  void RestartService() {
    for (auto& client : clients_) client->Disconnect();
    service_.reset();
    StartService(scenario_);
  }

  // The vector holds pointers, so the returned reference stays valid when more clients are added.
  // It ends when StartService clears the list. The new client is not connected yet.
  ServiceClient& Connect() { return *clients_.emplace_back(std::make_unique<ServiceClient>()); }
  vesk::IVeskTaskManager& Tasks() { return *clients_.front()->Tasks(); }

  quon::objptr_t<RecordingReceiver> Subscribe(const vesk::EventFilter& filter) {
    quon::objptr_t<RecordingReceiver> receiver(new RecordingReceiver);
    vesk::OptionalSubscriptionNote note;
    // ASSERT macros return without a value and so cannot stand in a function with a result; a
    // failed subscription is recorded and the test goes on.
    EXPECT_EQ(clients_.front()->Subscription()->Subscribe(receiver.Get(), filter, note), quon::sOk);
    return receiver;
  }

  // The state is asked over the connection, so the current role must allow queries. The task may
  // be given by name or by id.
  State::Type StateOf(const char16_t* task) {
    vesk::TaskInfo info;
    vesk::OptionalTaskDetail detail;
    EXPECT_EQ(Tasks().GetTaskInfo(task, info, detail), quon::sOk);
    return info.state;
  }

  // Taking the operation as a member pointer lets a table of cases name it. The call still goes
  // through the interface of the connected client.
  result_t Run(result_t (vesk::IVeskTaskManager::*operation)(const Text&, vesk::OptionalTaskDetail&),
               const char16_t* task) {
    vesk::OptionalTaskDetail detail;
    return (Tasks().*operation)(task, detail);
  }

  // Both values are atomic because the test and the service's role callback share them: the test
  // sets roles_, the callback sets callerUid_.
  std::atomic<std::uint32_t> roles_{vesk::tools::kRoleAdministrator};
  std::atomic<std::uint32_t> callerUid_{0};
  std::string directory_;
  std::string state_;
  std::string scenario_;
  std::unique_ptr<service::Service> service_;
  std::vector<std::unique_ptr<ServiceClient>> clients_;
};

using I = vesk::IVeskTaskManager;

TEST_F(ServiceTest, ListsThePredefinedTasksWithTheirTypesAndStates) {
  StartService();
  vesk::TaskList tasks;
  vesk::OptionalTaskDetail detail;
  ASSERT_EQ(Tasks().GetTaskList(tasks, detail), quon::sOk);
  ASSERT_EQ(tasks.size(), 21u);
  const struct {
    const char16_t* name;
    const char16_t* type;
    State::Type state;
  } expected[] = {
      {u"Scan_My_Computer", u"ODS", State::Stopped},
      {u"File_Threat_Protection", u"OAS", State::Started},
      {u"Update", u"Update", State::Stopped},
      {u"Container_Scan", u"ContainerScan", State::Stopped},
  };
  for (const auto& want : expected) {
    SCOPED_TRACE(quon::ConvertUtf16ToUtf8(Text(want.name)));
    const auto found = std::find_if(tasks.begin(), tasks.end(),
                                    [&](const vesk::TaskInfo& t) { return t.name == want.name; });
    // This must hold before found is dereferenced below. A missing task ends the test here.
    ASSERT_NE(found, tasks.end());
    EXPECT_EQ(found->type, want.type);
    EXPECT_EQ(found->state, want.state);

    // The same record by id as by name.
    vesk::TaskInfo byId;
    // An id is passed as its decimal digits in the same argument that takes a name.
    ASSERT_EQ(Tasks().GetTaskInfo(quon::ConvertUtf8ToUtf16(std::to_string(found->id)), byId, detail),
              quon::sOk);
    EXPECT_EQ(byId.name, want.name);
  }
  vesk::TaskInfo unknown;
  EXPECT_EQ(Tasks().GetTaskInfo(u"No_Such_Task", unknown, detail), kTaskNotFound);
  // Digits that match no id get the same answer as an unknown name.
  EXPECT_EQ(Tasks().GetTaskInfo(u"999", unknown, detail), kTaskNotFound);
}

TEST_F(ServiceTest, AStartedTaskReportsItsLifeInOrderAndEndsOnItsOwn) {
  StartService("run-time=300\nprogress-step=50\n");
  auto receiver = Subscribe(TaskFilter("Scan_My_Computer"));
  ASSERT_EQ(Run(&I::Start, u"Scan_My_Computer"), quon::sOk);
  // Stopped is the last event of the run, so the copy taken next holds the whole run.
  ASSERT_TRUE(receiver->WaitForState(State::Stopped));

  const std::vector<vesk::Event> events = receiver->Events();
  const std::vector<std::string> texts = Described(events);
  // The checks below look at the first two and the last two events. With fewer than four these
  // would overlap, or the index size() - 2 would wrap around.
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[0], "TaskStateChanged Scan_My_Computer Starting");
  EXPECT_EQ(texts[1], "TaskStateChanged Scan_My_Computer Started");
  EXPECT_EQ(texts[texts.size() - 2], "ODSProgressChanged Scan_My_Computer 100");
  EXPECT_EQ(texts.back(), "TaskStateChanged Scan_My_Computer Stopped");
  // Ids must rise from event to event. Between the first two and the last event there may be
  // progress alone; with exactly four events that is index 2. The number of steps depends on
  // timing and is left open.
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_GT(events[i].EventId, events[i - 1].EventId) << texts[i];
    if (i >= 2 && i + 1 < events.size()) {
      EXPECT_EQ(events[i].EventType, vesk::types::EventName::ODSProgressChanged);
    }
  }
  // Started by this user: the events say so.
  EXPECT_EQ(events[0].Initiator, vesk::types::Initiator::User);
  // The optional must hold a user before the next line reads it.
  ASSERT_TRUE(events[0].User.has_value());
  EXPECT_EQ(events[0].User->UserId, ::getuid());
  EXPECT_EQ(StateOf(u"Scan_My_Computer"), State::Stopped);
}

TEST_F(ServiceTest, StopAndStartGoThroughTheirPassingStates) {
  StartService();
  auto receiver = Subscribe(TaskFilter("File_Threat_Protection"));
  // The component is already running in a fresh service, so it is stopped first. Each operation
  // gives two events, hence the wait for four.
  ASSERT_EQ(Run(&I::Stop, u"File_Threat_Protection"), quon::sOk);
  ASSERT_EQ(Run(&I::Start, u"9"), quon::sOk);  // by id
  ASSERT_TRUE(receiver->WaitUntil([](const auto& events) { return events.size() >= 4; }));
  EXPECT_EQ(Described(receiver->Events()),
            (std::vector<std::string>{"TaskStateChanged File_Threat_Protection Stopping",
                                      "TaskStateChanged File_Threat_Protection Stopped",
                                      "TaskStateChanged File_Threat_Protection Starting",
                                      "TaskStateChanged File_Threat_Protection Started"}));
  // A protection component keeps running until stopped.
  EXPECT_EQ(StateOf(u"File_Threat_Protection"), State::Started);
}

TEST_F(ServiceTest, SuspendAndResumeGoThroughTheirPassingStates) {
  // With a run time of 0 the scan does not end by itself, so the test can suspend it without
  // racing against its end.
  StartService("run-time=0\n");
  auto receiver = Subscribe(TaskFilter("Scan_My_Computer"));
  ASSERT_EQ(Run(&I::Start, u"Scan_My_Computer"), quon::sOk);
  ASSERT_EQ(Run(&I::Suspend, u"Scan_My_Computer"), quon::sOk);
  EXPECT_EQ(StateOf(u"Scan_My_Computer"), State::Suspended);
  ASSERT_EQ(Run(&I::Resume, u"Scan_My_Computer"), quon::sOk);
  ASSERT_TRUE(receiver->WaitUntil([](const auto& events) { return events.size() >= 6; }));
  const auto texts = Described(receiver->Events());
  // Three operations give six events. The first two, Starting and Started, belong to Start and are
  // skipped.
  EXPECT_EQ(std::vector<std::string>(texts.begin() + 2, texts.end()),
            (std::vector<std::string>{
                "TaskStateChanged Scan_My_Computer Pausing", "TaskStateChanged Scan_My_Computer Suspended",
                "TaskStateChanged Scan_My_Computer Resuming", "TaskStateChanged Scan_My_Computer Started"}));
}

TEST_F(ServiceTest, RefusesOperationsThatDoNotFitTheTask) {
  // A second task of type Update is needed to show that a different update is refused while one is
  // running.
  StartService("run-time=0\ntask=Second_Update type=Update\n");
  ASSERT_EQ(Run(&I::Start, u"Update"), quon::sOk);
  const struct {
    const char* what;
    result_t (I::*operation)(const Text&, vesk::OptionalTaskDetail&);
    const char16_t* task;
    result_t expected;
  } cases[] = {
      {"start a running task", &I::Start, u"Update", kInvalidTaskState},
      {"a second update", &I::Start, u"Second_Update", kOneUpdateAtATime},
      {"stop a stopped task", &I::Stop, u"Scan_My_Computer", kInvalidTaskState},
      {"suspend a stopped task", &I::Suspend, u"Scan_My_Computer", kInvalidTaskState},
      {"resume a running task", &I::Resume, u"Update", kInvalidTaskState},
      {"suspend a protection component", &I::Suspend, u"File_Threat_Protection", kNotSuspendable},
      {"resume a protection component", &I::Resume, u"File_Threat_Protection", kNotSuspendable},
      {"start an unknown task", &I::Start, u"No_Such_Task", kTaskNotFound},
      {"stop an unknown id", &I::Stop, u"4711", kTaskNotFound},
      {"suspend an unknown task", &I::Suspend, u"No_Such_Task", kTaskNotFound},
      {"resume an unknown task", &I::Resume, u"No_Such_Task", kTaskNotFound},
  };
  // The component is running, as Update is, yet resuming it gives kNotSuspendable and not
  // kInvalidTaskState: the type of the task is judged before its state.
  for (const auto& c : cases) EXPECT_EQ(Run(c.operation, c.task), c.expected) << c.what;
  // The refused calls must leave both tasks as they were.
  EXPECT_EQ(StateOf(u"Update"), State::Started);
  EXPECT_EQ(StateOf(u"Scan_My_Computer"), State::Stopped);
}

TEST_F(ServiceTest, AnswersInjectedResultsWithoutActing) {
  StartService(
      "run-time=0\nTaskManager.Suspend=0x2d280033\nTaskManager.Resume@Scan_My_Computer=0x80000042\n"
      "TaskManager.Start@Update=1\n");
  ASSERT_EQ(Run(&I::Start, u"Scan_My_Computer"), quon::sOk);
  EXPECT_EQ(Run(&I::Suspend, u"Scan_My_Computer"), quon::MakeResult(0x2d280033));
  // An injection without a task answers even for a name that does not exist, so it comes before
  // the lookup of the task.
  EXPECT_EQ(Run(&I::Suspend, u"No_Such_Task"), quon::MakeResult(0x2d280033));
  EXPECT_EQ(StateOf(u"Scan_My_Computer"), State::Started);
  // A task-bound injection matches the task however it is named.
  EXPECT_EQ(Run(&I::Resume, u"10"), quon::MakeResult(0x80000042));
  // Rollback is not the task the injection is bound to, so the real check answers: it is stopped
  // and cannot be resumed.
  EXPECT_EQ(Run(&I::Resume, u"Rollback"), kInvalidTaskState);
  // The injected 1 comes back unchanged, and Update is not started.
  EXPECT_EQ(Run(&I::Start, u"Update"), 1);
  EXPECT_EQ(StateOf(u"Update"), State::Stopped);
}

TEST_F(ServiceTest, TaskStatesSurviveARestart) {
  StartService("run-time=0\n");
  ASSERT_EQ(Run(&I::Start, u"Scan_My_Computer"), quon::sOk);
  ASSERT_EQ(Run(&I::Suspend, u"Scan_My_Computer"), quon::sOk);
  ASSERT_EQ(Run(&I::Start, u"Update"), quon::sOk);
  ASSERT_EQ(Run(&I::Stop, u"File_Threat_Protection"), quon::sOk);

  RestartService();
  // The four checks cover a suspended, a running and a stopped task that were changed before the
  // restart, and one that was left alone.
  EXPECT_EQ(StateOf(u"Scan_My_Computer"), State::Suspended);
  EXPECT_EQ(StateOf(u"Update"), State::Started);
  EXPECT_EQ(StateOf(u"File_Threat_Protection"), State::Stopped);
  EXPECT_EQ(StateOf(u"Rollback"), State::Stopped);
  EXPECT_TRUE(std::filesystem::exists(state_ + "/velt-starter.db"));

  // The restored task goes on from where it was.
  EXPECT_EQ(Run(&I::Resume, u"Scan_My_Computer"), quon::sOk);
}

TEST_F(ServiceTest, StoresEveryPublishedEventAndKeepsItsIdsOverARestart) {
  StartService("run-time=0\nevent=TaskStateChanged id=5 TaskName=Old\ndocument=network/settings hex=0102\n");
  ASSERT_EQ(Run(&I::Start, u"Scan_My_Computer"), quon::sOk);
  // A filter without conditions lists every stored event.
  vesk::QueryFilter all;
  const std::vector<vesk::Event> before = service_->StoredEvents().List(all);
  ASSERT_EQ(before.size(), 3u);  // the scenario's, then Starting and Started
  EXPECT_EQ(before[0].EventId, 5);
  // New ids continue after the highest stored one: the scenario's event has 5, so Starting gets 6
  // and Started 7.
  EXPECT_EQ(before[1].EventId, 6);

  // The scenario's events and documents are stored once, in the first start only.
  RestartService();
  ASSERT_EQ(Run(&I::Stop, u"Scan_My_Computer"), quon::sOk);
  const std::vector<vesk::Event> after = service_->StoredEvents().List(all);
  // Three events from before the restart plus Stopping and Stopped. Had the scenario's event been
  // stored again, there would be six.
  ASSERT_EQ(after.size(), 5u);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(Describe(after[i]), Describe(before[i]));
  // The new service goes on after the stored 7 and does not begin anew.
  EXPECT_EQ(after[3].EventId, 8);
  EXPECT_EQ(service::store::DocumentStore(service_->Database()).Get("network", "settings"),
            (service::store::Bytes{1, 2}));
}

// The flood of a start is stored with its states, each event under an id of its own.
TEST_F(ServiceTest, AFloodedStartStoresItsProgressBetweenItsStates) {
  StartService("run-time=0\nflood-events=3\n");
  ASSERT_EQ(Run(&I::Start, u"Scan_My_Computer"), quon::sOk);
  // The list is read without waiting, so the test also requires that Start returns after its
  // events are stored.
  const std::vector<vesk::Event> stored = service_->StoredEvents().List(vesk::QueryFilter{});
  ASSERT_EQ(Described(stored),
            (std::vector<std::string>{
                "TaskStateChanged Scan_My_Computer Starting", "ODSProgressChanged Scan_My_Computer 0",
                "ODSProgressChanged Scan_My_Computer 0", "ODSProgressChanged Scan_My_Computer 0",
                "TaskStateChanged Scan_My_Computer Started"}));
  // Ids follow without a gap: if the first event has id n, the five events have n to n + 4.
  for (std::size_t i = 1; i < stored.size(); ++i)
    EXPECT_EQ(stored[i].EventId, stored[0].EventId + std::int64_t(i));
}

// The service's own connection may make the file this many pages larger, then finds it full.
void LimitGrowth(service::store::Database& database, std::int64_t pages) {
  // The lock covers both statements, so the service cannot add pages between reading the count and
  // setting the limit.
  const auto lock = database.Lock();
  service::store::Statement count(database, "PRAGMA page_count");
  ASSERT_TRUE(count.Step());
  const std::string limit = "PRAGMA max_page_count = " + std::to_string(count.Integer(0) + pages);
  service::store::Statement(database, limit).Run();
}

std::vector<std::int64_t> Ids(const std::vector<vesk::Event>& events) {
  std::vector<std::int64_t> ids;
  for (const vesk::Event& event : events) ids.push_back(event.EventId);
  return ids;
}

// A flood that fills the store on its way refuses the start and leaves the task stopped; a subscriber
// is told of the events that were stored before, and of none of the others.
TEST_F(ServiceTest, AFloodedStartThatFillsTheStoreIsRefusedAndOnlyWhatWasStoredIsDelivered) {
  // The flood must need more room than the limit set below leaves. With pages of 4096 bytes, 100
  // pages are 409,600 bytes, about 20 for each of the 20,000 events.
  constexpr std::size_t kFlood = 20000;
  StartService("run-time=0\nflood-events=" + std::to_string(kFlood) + "\n");
  vesk::EventFilter filter = TaskFilter("Scan_My_Computer");
  filter.AddEventType(vesk::types::EventName::TaskStateChanged, true);
  filter.AddEventType(vesk::types::EventName::ODSProgressChanged, true);
  auto receiver = Subscribe(filter);
  // The limit comes after StartService, so the tables and the stored tasks are already in place
  // and the flood is what meets it.
  LimitGrowth(service_->Database(), 100);

  ::testing::internal::CaptureStderr();
  EXPECT_EQ(Run(&I::Start, u"Scan_My_Computer"), quon::errOutOfSpace);
  EXPECT_EQ(StateOf(u"Scan_My_Computer"), State::Stopped);
  // Lets the hub finish the events it has taken in before the store and the receiver are compared.
  service_->Events().Drain();
  const std::vector<vesk::Event> stored = service_->StoredEvents().List(vesk::QueryFilter{});
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(Describe(stored.front()), "TaskStateChanged Scan_My_Computer Starting");
  EXPECT_LT(stored.size(), kFlood);
  // Delivery to the client may lag behind the hub, so the receiver gets time to catch up.
  EXPECT_TRUE(receiver->WaitUntil([&](const auto& events) { return events.size() >= stored.size(); }));
  // Equal lists mean the same events in the same order: none that was stored is missing, and none
  // that failed to be stored was sent.
  EXPECT_EQ(Ids(receiver->Events()), Ids(stored));

  // Allows 1,048,576 further pages, so the same start now has room.
  LimitGrowth(service_->Database(), 1 << 20);
  EXPECT_EQ(Run(&I::Start, u"Scan_My_Computer"), quon::sOk);
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(StateOf(u"Scan_My_Computer"), State::Started);
  // The events of the refused start stay stored. The second start adds the flood plus Starting and
  // Started: with 3,000 stored before, the count is 3,000 + 20,000 + 2 = 23,002.
  EXPECT_EQ(service_->StoredEvents().Count(vesk::QueryFilter{}), stored.size() + kFlood + 2) << log;
}

TEST_F(ServiceTest, ARefusedDatabaseIsMovedAsideAndTheServiceStartsAfresh) {
  StartService("run-time=0\n");
  ASSERT_EQ(Run(&I::Start, u"Scan_My_Computer"), quon::sOk);
  for (auto& client : clients_) client->Disconnect();
  // The old service has to be gone before its database file is overwritten.
  service_.reset();
  std::ofstream(state_ + "/velt-starter.db", std::ios::trunc) << "this is no database";

  ::testing::internal::CaptureStderr();
  StartService("run-time=0\n");
  const std::string log = ::testing::internal::GetCapturedStderr();
  // The name goes on after the dash with a part the test does not know, so it looks for the fixed
  // beginning.
  EXPECT_NE(log.find("moved it to " + state_ + "/velt-starter.db.damaged-"), std::string::npos) << log;
  // The scan was running before. Stopped, together with the empty event list, shows that nothing
  // was carried over from the old file.
  EXPECT_EQ(StateOf(u"Scan_My_Computer"), State::Stopped);
  EXPECT_TRUE(service_->StoredEvents().List(vesk::QueryFilter{}).empty());
  ASSERT_TRUE(service_->Database().MovedAside());
  std::ifstream aside(*service_->Database().MovedAside());
  // The file that was moved aside keeps its bytes; the empty braces are the end iterator of the
  // read.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "this is no database");
}

TEST_F(ServiceTest, EventsGoOnlyToMatchingSubscribersUntilTheyUnsubscribe) {
  StartService("run-time=0\n");
  auto scans = Subscribe(TaskFilter("Scan_My_Computer"));
  vesk::EventFilter updateStates = TaskFilter("Update");
  updateStates.AddEventType(vesk::types::EventName::TaskStateChanged, true);
  auto updates = Subscribe(updateStates);

  ASSERT_EQ(Run(&I::Start, u"Scan_My_Computer"), quon::sOk);
  ASSERT_EQ(Run(&I::Start, u"Update"), quon::sOk);
  // Delivery is one-way: the hub has sent an event before the client has it.
  const auto atLeast = [](std::size_t count) {
    // The count is captured by value because the returned condition outlives the call that made
    // it.
    return [count](const auto& events) { return events.size() >= count; };
  };
  EXPECT_TRUE(scans->WaitUntil(atLeast(2)));
  EXPECT_TRUE(updates->WaitUntil(atLeast(2)));
  EXPECT_EQ(Described(scans->Events()),
            (std::vector<std::string>{"TaskStateChanged Scan_My_Computer Starting",
                                      "TaskStateChanged Scan_My_Computer Started"}));
  EXPECT_EQ(Described(updates->Events()), (std::vector<std::string>{"TaskStateChanged Update Starting",
                                                                    "TaskStateChanged Update Started"}));

  auto* subscription = clients_.front()->Subscription();
  ASSERT_EQ(subscription->Unsubscribe(scans.Get()), quon::sOk);
  // The first call removed the receiver, so a second one finds nothing to remove.
  EXPECT_EQ(subscription->Unsubscribe(scans.Get()), quon::errNotFound);
  ASSERT_EQ(Run(&I::Stop, u"Scan_My_Computer"), quon::sOk);
  ASSERT_EQ(Run(&I::Stop, u"Update"), quon::sOk);
  // The scan is stopped before the update. Once both events of the update's stop have arrived and
  // the hub is drained, an event wrongly sent to the scan receiver has had its chance to appear.
  EXPECT_TRUE(updates->WaitUntil(atLeast(4)));
  service_->Events().Drain();
  EXPECT_EQ(scans->Events().size(), 2u);
  EXPECT_EQ(updates->Events().size(), 4u);
}

TEST_F(ServiceTest, DropsASubscriberWhoseConnectionIsGone) {
  StartService();
  // A second connection, so that the first can still stop a task after this one is closed.
  ServiceClient& other = Connect();
  ASSERT_EQ(other.Connect(directory_ + "/control", ::getuid()), quon::sOk);
  quon::objptr_t<RecordingReceiver> receiver(new RecordingReceiver);
  vesk::OptionalSubscriptionNote note;
  // The filter sets no condition, so the state events of the stop below concern this subscriber.
  ASSERT_EQ(other.Subscription()->Subscribe(receiver.Get(), vesk::EventFilter(), note), quon::sOk);
  ASSERT_EQ(service_->Events().SubscriberCount(), 1u);
  other.Disconnect();

  ASSERT_EQ(Run(&I::Stop, u"File_Threat_Protection"), quon::sOk);
  // The count is read after the hub has dealt with the events of the stop, by which time the
  // subscriber must be gone.
  service_->Events().Drain();
  EXPECT_EQ(service_->Events().SubscriberCount(), 0u);
}

// No event needs to pass its filter: the subscription ends with the connection.
TEST_F(ServiceTest, ASubscriptionEndsWithItsConnection) {
  StartService();
  // Three rounds show that every closed connection takes its own subscription along; leftovers
  // would add up in the count.
  for (int round = 0; round < 3; ++round) {
    ServiceClient& other = Connect();
    ASSERT_EQ(other.Connect(directory_ + "/control", ::getuid()), quon::sOk);
    quon::objptr_t<RecordingReceiver> receiver(new RecordingReceiver);
    vesk::OptionalSubscriptionNote note;
    // No event carries this task name, so the hub cannot find out about the closed connection by
    // trying to deliver.
    ASSERT_EQ(other.Subscription()->Subscribe(receiver.Get(), TaskFilter("No_Such_Task"), note), quon::sOk);
    other.Disconnect();
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The service notices the end of a connection some time after Disconnect has returned, so the
  // count is polled for up to five seconds. The check after the loop decides.
  while (service_->Events().SubscriberCount() != 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_EQ(service_->Events().SubscriberCount(), 0u);
}

TEST_F(ServiceTest, AnswersAnInjectedSubscriptionResult) {
  StartService("EventSubscription.Subscribe=0x80000041\n");
  quon::objptr_t<RecordingReceiver> receiver(new RecordingReceiver);
  vesk::OptionalSubscriptionNote note;
  // The injected result takes the place of the subscription: the count below stays 0.
  EXPECT_EQ(clients_.front()->Subscription()->Subscribe(receiver.Get(), vesk::EventFilter(), note),
            quon::MakeResult(0x80000041));
  EXPECT_EQ(service_->Events().SubscriberCount(), 0u);
}

// Queries are open to every role, changes to administrators only; an account without a role gets nothing.
TEST_F(ServiceTest, DecidesEachCallFromTheCallersRoles) {
  namespace tools = vesk::tools;
  StartService("run-time=0\n");
  const struct {
    const char* who;
    std::uint32_t roles;
    result_t query;
    result_t change;
  } cases[] = {
      {"no role", 0, quon::errAccessDenied, quon::errAccessDenied},
      {"auditor", tools::kRoleAuditor, quon::sOk, quon::errAccessDenied},
      {"user", tools::kRoleUser, quon::sOk, quon::errAccessDenied},
      {"administrator", tools::kRoleAdministrator, quon::sOk, quon::sOk},
  };
  // The administrator comes last because its start succeeds; a further start of the running scan
  // would be refused for its state and not for the role.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    // The connection stays the same throughout, so the role must be looked up for each call and
    // not once when connecting.
    roles_ = c.roles;
    vesk::TaskList tasks;
    vesk::OptionalTaskDetail detail;
    EXPECT_EQ(Tasks().GetTaskList(tasks, detail), c.query);
    // A refused caller must get no entries along with the error.
    EXPECT_EQ(tasks.empty(), c.query != quon::sOk);
    vesk::OptionalSubscriptionNote note;
    quon::objptr_t<RecordingReceiver> receiver(new RecordingReceiver);
    // Subscribing counts as a query, so it follows the same column as the list.
    EXPECT_EQ(clients_.front()->Subscription()->Subscribe(receiver.Get(), vesk::EventFilter(), note),
              c.query);
    EXPECT_EQ(Run(&I::Start, u"Scan_My_Computer"), c.change);
  }
  // The role callback must have been given the uid of the connected peer, here the test's own.
  EXPECT_EQ(callerUid_.load(), ::getuid());
  EXPECT_EQ(StateOf(u"Scan_My_Computer"), State::Started);
}

// A refused caller learns nothing from an injected result.
TEST_F(ServiceTest, ChecksTheRoleBeforeAnsweringAnInjectedResult) {
  StartService("TaskManager.GetTaskList=0x80000067\nTaskManager.Stop=0x80000042\n");
  roles_ = vesk::tools::kRoleUser;
  vesk::TaskList tasks;
  vesk::OptionalTaskDetail detail;
  // A user may query, so the injected result is visible. Stop needs an administrator, so the same
  // user gets the refusal instead of the injected code.
  EXPECT_EQ(Tasks().GetTaskList(tasks, detail), quon::MakeResult(0x80000067));
  EXPECT_EQ(Run(&I::Stop, u"File_Threat_Protection"), quon::errAccessDenied);
  roles_ = vesk::tools::kRoleAdministrator;
  EXPECT_EQ(Run(&I::Stop, u"File_Threat_Protection"), quon::MakeResult(0x80000042));
  // The injected answer did not stop the component.
  EXPECT_EQ(StateOf(u"File_Threat_Protection"), State::Started);
}

TEST(AccountRolesTest, WithoutRoleGroupsRootIsAnAdministratorAndOthersAreUsers) {
  // The test host has none of the product's role groups.
  remoting::PeerCredentials caller;
  caller.uid = 0;
  EXPECT_EQ(service::RolesOfCaller(caller), vesk::tools::kRoleAdministrator);
  caller.uid = 65534;
  // Group 0 among the caller's groups does not make it an administrator; without the role groups,
  // uid 0 does.
  caller.groups = {0, 65534};
  EXPECT_EQ(service::RolesOfCaller(caller), vesk::tools::kRoleUser);
}

TEST_F(ServiceTest, DeletesOnlyStoppedTasksOfItsAdministrator) {
  StartService("run-time=0\ntask=Nightly type=ODS\ntask=Busy type=ODS state=Started\n");
  // The scan is stopped, so its state is no obstacle: it is refused because it is a predefined
  // task. Busy is the reverse, a task of the scenario that is running.
  EXPECT_EQ(Run(&I::Delete, u"Scan_My_Computer"), vesk::task_result::SystemTask);
  EXPECT_EQ(Run(&I::Delete, u"Busy"), vesk::task_result::InvalidState);
  EXPECT_EQ(Run(&I::Delete, u"Missing"), kTaskNotFound);
  ASSERT_EQ(Run(&I::Delete, u"Nightly"), quon::sOk);
  vesk::TaskInfo info;
  vesk::OptionalTaskDetail detail;
  EXPECT_EQ(Tasks().GetTaskInfo(u"Nightly", info, detail), kTaskNotFound);
  // The restart passes the same scenario text, which still names Nightly. The stored tasks win, so
  // the deleted one does not return.
  RestartService();
  EXPECT_EQ(Tasks().GetTaskInfo(u"Nightly", info, detail), kTaskNotFound);
  EXPECT_EQ(Tasks().GetTaskInfo(u"Scan_My_Computer", info, detail), quon::sOk);
  // The mark of a predefined task is kept over the restart as well.
  EXPECT_EQ(Run(&I::Delete, u"Scan_My_Computer"), vesk::task_result::SystemTask);
}

// A client that resolves held structures through the service's own type registry, as velt-control does
// through its own.
class TaskSettingsServiceTest : public ServiceTest {
 protected:
  // The client is made at the first call and reused afterwards. Its types are resolved by the
  // locator of the running service, so typed_ must be set to null after a restart, before the next
  // call.
  vesk::IVeskTaskManager& Typed() {
    if (!typed_) {
      typed_ = &Connect();
      EXPECT_EQ(typed_->Connect(directory_ + "/control", ::getuid(), service_->Locator()), quon::sOk);
    }
    return *typed_->Tasks();
  }

  quon::any_struct_t Defaults(const char16_t* type) {
    quon::any_struct_t settings;
    EXPECT_EQ(vesk::settings::MakeDefaultTaskSettings(service_->Locator(), u"New", Text(type), settings),
              quon::sOk);
    return settings;
  }

  // Two results come back: the return value tells how the call went, outcome what the check of the
  // settings found. A caller has to look at both. id takes what the service wrote into the record,
  // also when the call was refused.
  result_t Create(const char16_t* name, const char16_t* type, quon::any_struct_t settings, std::uint64_t& id,
                  result_t& outcome) {
    vesk::TaskInfo task;
    task.name = name;
    task.type = type;
    task.settings = std::move(settings);
    vesk::ValidationOutcome validation;
    vesk::OptionalTaskDetail detail;
    const result_t result = Typed().Create(task, validation, detail);
    id = task.id;
    outcome = validation.result;
    return result;
  }

  ServiceClient* typed_ = nullptr;
};

TEST_F(TaskSettingsServiceTest, CreatedTasksKeepTheirSettingsOverARestart) {
  StartService();
  quon::any_struct_t settings = Defaults(u"ODS");
  quon::AnyPtrCast<vesk::settings::OdsTaskSettings>(settings)->ScanPriority = 3;
  std::uint64_t id = 0;
  result_t outcome = 0;
  ASSERT_EQ(Create(u"Nightly", u"ODS", settings, id, outcome), quon::sOk);
  EXPECT_EQ(outcome, quon::sOk);
  EXPECT_EQ(id, 22u);  // after the predefined tasks
  RestartService();
  // StartService destroyed the client this pointed to; null makes Typed() connect a new one to the
  // new service.
  typed_ = nullptr;
  quon::any_struct_t back;
  ASSERT_EQ(Typed().GetSettings(u"22", back), quon::sOk);
  ASSERT_NE(back.type(), nullptr);
  // The records are compared by value, so the changed ScanPriority must have been stored and read
  // back.
  EXPECT_EQ(*quon::AnyPtrCast<vesk::settings::OdsTaskSettings>(back),
            *quon::AnyPtrCast<vesk::settings::OdsTaskSettings>(settings));
  // The name alone decides: it is taken, although the type differs.
  EXPECT_EQ(Create(u"Nightly", u"Update", Defaults(u"Update"), id, outcome), quon::errAlreadyDone);
  // The record sent had no id set, so 22 comes from the service and is the id of the task that
  // already has the name.
  EXPECT_EQ(id, 22u);
}

TEST_F(TaskSettingsServiceTest, RefusesTypesItKeepsOnceAndSettingsOfAnotherType) {
  StartService();
  std::uint64_t id = 0;
  result_t outcome = 0;
  EXPECT_EQ(Create(u"Second_Protection", u"OAS", Defaults(u"OAS"), id, outcome), quon::errInvalidArgument);
  // The call itself succeeds, and the refusal of the mismatched settings is in outcome. The lookup
  // below confirms that no task was created.
  EXPECT_EQ(Create(u"Mixed", u"ODS", Defaults(u"Update"), id, outcome), quon::sOk);
  EXPECT_EQ(outcome, quon::errInvalidArgument);
  vesk::TaskInfo info;
  vesk::OptionalTaskDetail detail;
  EXPECT_EQ(Typed().GetTaskInfo(u"Mixed", info, detail), quon::errNotFound);
}

TEST_F(TaskSettingsServiceTest, ProductTasksGetTheirTypeDefaultsAndScansAManualSchedule) {
  StartService();
  quon::any_struct_t settings;
  ASSERT_EQ(Typed().GetSettings(u"Scan_File", settings), quon::sOk);
  EXPECT_EQ(quon::AnyPtrCast<vesk::settings::OdsTaskSettings>(settings)->ScanPriority, 3u);
  ASSERT_EQ(Typed().GetSettings(u"AVS", settings), quon::sOk);
  // settings still held the scan's record before this call. For a task type without settings the
  // call succeeds and leaves no object in it.
  EXPECT_EQ(settings.object(), nullptr);

  // The value goes in holding a default TaskSchedule and comes back filled with the schedule of
  // the task.
  quon::any_struct_t schedule = vesk::settings::MakeSettingsAny(service_->Locator(), vesk::TaskSchedule{});
  ASSERT_EQ(Typed().GetSchedule(u"Scan_File", schedule), quon::sOk);
  const auto& filled = *quon::AnyPtrCast<vesk::TaskSchedule>(schedule);
  EXPECT_EQ(filled.RuleType, 6u);
  EXPECT_EQ(filled.RandomInterval, 0u);
  // The task exists but its type takes no schedule, which is told apart from a task that is
  // missing.
  EXPECT_EQ(Typed().GetSchedule(u"File_Threat_Protection", schedule), quon::errNotSupported);
  EXPECT_EQ(Typed().GetSchedule(u"Missing", schedule), quon::errNotFound);
}

}  // namespace
