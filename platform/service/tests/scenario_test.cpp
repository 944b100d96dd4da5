// The scenario file of the service and the stored rows of its tasks.
#include <sstream>

#include <gtest/gtest.h>

#include "platform/service/scenario.h"
#include "platform/service/service_tasks.h"

namespace {

namespace State = vesk::types::TaskState;
using service::ParseScenario;
using service::Scenario;
using service::ScenarioError;

// A ScenarioError passes through to the caller. The stream starts at the first character of the
// text, so the line numbers in the messages count from there.
Scenario Parse(const std::string& text) {
  std::istringstream input(text);
  return ParseScenario(input);
}

// The result points into state.tasks, so it holds as long as the state lives and its vector is
// unchanged. It is null when no task has the name.
const service::ServiceTask* Named(const service::ServiceState& state, const std::string& name) {
  for (const auto& task : state.tasks)
    if (task.name == name) return &task;
  return nullptr;
}

TEST(Scenario, ReadsEveryKindOfStatement) {
  const Scenario scenario = Parse(
      "# comment\n\n"
      "run-time=300\nprogress-step=20\n"
      "task=Nightly_Scan type=ODS id=40 state=Suspended run-time=0\n"
      "task=Update type=Update state=Started\n"
      "TaskManager.Suspend=0x2d280033\n"
      "TaskManager.Start@Update=-2\n");
  EXPECT_EQ(scenario.runTimeMs, 300u);
  EXPECT_EQ(scenario.progressStepMs, 20u);
  // The statement has no @ part, so it applies even with an empty list of task names.
  EXPECT_EQ(scenario.Injected("TaskManager.Suspend", {}), quon::MakeResult(0x2d280033));
  // The list holds the names one task goes by, here its id and its name. One match with the word
  // after @ is enough; another task or another operation, as in the next two checks, finds
  // nothing.
  EXPECT_EQ(scenario.Injected("TaskManager.Start", {"14", "Update"}), -2);
  EXPECT_EQ(scenario.Injected("TaskManager.Start", {"Scan_My_Computer"}), std::nullopt);
  EXPECT_EQ(scenario.Injected("TaskManager.Stop", {"Update"}), std::nullopt);

  const service::ServiceState state = service::InitialState(scenario);
  // There are 21 predefined tasks, and Nightly_Scan makes 22. The statement for Update changes the
  // predefined task of that name and adds none.
  ASSERT_EQ(state.tasks.size(), 22u);
  const auto* added = Named(state, "Nightly_Scan");
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->id, 40u);
  EXPECT_EQ(added->state, State::Suspended);
  // A run-time on the task's own line wins over the general one: 0 here, while Update below has
  // none of its own and takes 300.
  EXPECT_EQ(added->runTimeMs, 0u);
  const auto* changed = Named(state, "Update");
  ASSERT_NE(changed, nullptr);
  EXPECT_EQ(changed->state, State::Started);
  EXPECT_EQ(changed->runTimeMs, 300u);
  // The general run-time of 300 does not reach a protection component, which would otherwise end
  // by itself.
  EXPECT_EQ(Named(state, "File_Threat_Protection")->runTimeMs, 0u);
}

TEST(Scenario, ReadsStoredSettingsEventsAndDocuments) {
  const Scenario scenario = Parse(
      "task=Custom type=ODS settings-type=0x1a2b settings=00ff10 schedule=01\n"
      "event=TaskStateChanged id=9 date=1700000000 danger=High initiator=User user=1000 user-name=ann "
      "TaskName=Custom TaskState=6\n"
      "event=1\n"
      "document=network/settings hex=CAFE\n");
  // The predefined tasks join in InitialState, so the parsed scenario holds just the one from the
  // text.
  ASSERT_EQ(scenario.tasks.size(), 1u);
  EXPECT_EQ(scenario.tasks[0].settingsTypeId, 0x1a2bu);
  EXPECT_EQ(scenario.tasks[0].settings, (std::vector<std::uint8_t>{0x00, 0xff, 0x10}));
  EXPECT_EQ(scenario.tasks[0].schedule, std::vector<std::uint8_t>{0x01});

  ASSERT_EQ(scenario.events.size(), 2u);
  const vesk::Event& event = scenario.events[0].event;
  EXPECT_TRUE(scenario.events[0].hasId);
  EXPECT_EQ(event.EventId, 9);
  EXPECT_EQ(event.Date, 1700000000);
  EXPECT_EQ(event.EventType, vesk::types::EventName::TaskStateChanged);
  EXPECT_EQ(event.DangerLevel, vesk::types::DangerLevel::High);
  EXPECT_EQ(event.Initiator, vesk::types::Initiator::User);
  ASSERT_TRUE(event.User);
  EXPECT_EQ(event.User->UserId, 1000u);
  // The lower-case words of the line fill members of the event itself. TaskName and TaskState land
  // here, in the order they were written.
  ASSERT_EQ(event.AdditionalData.size(), 2u);
  // The field decides the kind of its value: TaskName becomes a 16-bit string, while the 6 of
  // TaskState becomes a UInt32.
  EXPECT_EQ(event.AdditionalData[0].Value.Kind(), quon::variant_kind::String16);
  EXPECT_EQ(*event.AdditionalData[1].Value.GetIf<quon::variant_kind::UInt32>(), 6u);
  // The second event gives its type as a number and nothing else. The two flags tell a missing id
  // or date from one written as 0.
  EXPECT_FALSE(scenario.events[1].hasId);
  EXPECT_FALSE(scenario.events[1].hasDate);

  ASSERT_EQ(scenario.documents.size(), 1u);
  EXPECT_EQ(scenario.documents[0].section, "network");
  EXPECT_EQ(scenario.documents[0].key, "settings");
  // Hex digits are read in either case: CAFE here, 00ff10 for the settings above.
  EXPECT_EQ(scenario.documents[0].value, (std::vector<std::uint8_t>{0xca, 0xfe}));
}

TEST(Scenario, StartsEmptyWithoutThePredefinedTasks) {
  const auto state = service::InitialState(Parse("predefined-tasks=no\ntask=Only type=ODS\n"));
  ASSERT_EQ(state.tasks.size(), 1u);
  // With no predefined task before it, the first task without an id gets 1. A missing state means
  // Stopped.
  EXPECT_EQ(state.tasks[0].id, 1u);
  EXPECT_EQ(state.tasks[0].state, State::Stopped);
}

TEST(Scenario, RefusesWhatItCannotRead) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"run-time\n", "scenario line 1: expected key=value, got 'run-time'"},
      {"\nrun-time=soon\n", "scenario line 2: bad number 'soon'"},
      {"progress-step=0\n", "scenario line 1: progress-step must be positive"},
      {"task=Scan\n", "scenario line 1: task Scan without a type"},
      {"task=Scan type=ODS state=Running\n", "scenario line 1: unknown task state 'Running'"},
      {"task=Scan type=ODS colour=red\n", "scenario line 1: unknown task attribute 'colour'"},
      {"TaskManager.Pause=1\n", "scenario line 1: unknown operation 'TaskManager.Pause'"},
      {"TaskManager.Stop=0x1FFFFFFFF\n", "scenario line 1: bad result code '0x1FFFFFFFF'"},
      {"TaskManager.Stop@=1\n", "scenario line 1: empty task after '@'"},
      {"colour=red\n", "scenario line 1: unknown statement 'colour'"},
      {"task=Scan type=ODS settings=abc\n", "scenario line 1: odd number of hex digits in 'abc'"},
      {"task=Scan type=ODS schedule=zz\n", "scenario line 1: bad hex digits 'zz'"},
      {"event=NoSuchEvent\n", "scenario line 1: unknown event type 'NoSuchEvent'"},
      {"event=TaskStateChanged danger=Dire\n", "scenario line 1: unknown danger level 'Dire'"},
      {"event=TaskStateChanged Colour=red\n", "scenario line 1: unknown event field 'Colour'"},
      {"event=TaskStateChanged id=-1\n", "scenario line 1: bad number '-1'"},
      {"document=settings hex=00\n", "scenario line 1: a document is named SECTION/KEY, got 'settings'"},
      {"document=app/settings\n", "scenario line 1: a document takes one hex=BYTES"},
  };
  for (const auto& c : cases) {
    try {
      // Parse has to throw; if it returns, the next line records the failure with the text that
      // was wrongly accepted, and the loop goes on to the next case.
      Parse(c.text);
      ADD_FAILURE() << c.text;
    } catch (const ScenarioError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

TEST(TaskRows, KeepEverythingAndSettlePassingStates) {
  const struct {
    State::Type stored;
    State::Type restored;
  } cases[] = {
      {State::Pausing, State::Suspended},   {State::Starting, State::Started},
      {State::Resuming, State::Started},    {State::Stopping, State::Stopped},
      {State::Suspended, State::Suspended},
  };
  for (const auto& c : cases) {
    // The values follow the order of the members: 500 ms of run time, 120 ms elapsed and 24
    // percent progress, which fits 120 / 500. The blanks in the name show that the record does not
    // split it.
    service::ServiceTask task{7, "Scan With Blanks", "ODS", c.stored, 500, 120, 24, 0x99, {1, 2}, {3}};
    const service::ServiceTask back = service::FromTaskRecord(service::ToTaskRecord(task));
    // A passing state comes back as the state it was leading to, for example Pausing as Suspended.
    // A settled state comes back unchanged.
    EXPECT_EQ(back.state, c.restored);
    EXPECT_EQ(back.id, 7u);
    EXPECT_EQ(back.name, task.name);
    EXPECT_EQ(back.type, task.type);
    EXPECT_EQ(back.runTimeMs, 500u);
    EXPECT_EQ(back.elapsedMs, 120u);
    EXPECT_EQ(back.progress, 24u);
    EXPECT_EQ(back.settingsTypeId, 0x99u);
    EXPECT_EQ(back.settings, task.settings);
    EXPECT_EQ(back.schedule, task.schedule);
  }
}

}  // namespace
