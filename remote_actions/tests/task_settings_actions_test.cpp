// Creating and deleting tasks and showing a task's settings and schedule,
// against a fake task manager and the real settings services.
#include <gtest/gtest.h>
#include <json/reader.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "quon/result/codes.h"
#include "remote_actions/create_task.h"
#include "remote_actions/delete_task.h"
#include "remote_actions/get_schedule.h"
#include "remote_actions/get_settings.h"
#include "remote_actions/get_settings_json.h"
#include "remote_actions/tests/fake_task_manager.h"
#include "test_support/fake_service_locator.h"
#include "vesk_common/task_settings/task_defaults.h"
#include "vesk_common/task_settings/task_settings.h"
#include "vesk_common/task_settings/tests/task_settings_fixture.h"

namespace vesk::remote_actions {
namespace {

namespace fs = std::filesystem;
using quon::types::string16_t;

// Builds one remote task action per call, runs its Exec and compares the outcome, folded into a
// single string, with the expected one. The fixture keeps two locators: the inherited one creates
// the actions and the settings, while `remote` is handed to Exec and leads to the fake task
// manager. Tests steer the fake through its fields and then read back what the action sent. Those
// fields keep their values between calls within a test, so a result set once also governs the
// later calls.
constexpr result_t kAlreadyExists = quon::MakeResult(0x80000067);
constexpr result_t kCannotBeCreated = quon::MakeResult(0x80000046);
constexpr result_t kBlocked = quon::MakeResult(0xad280003);
constexpr result_t kCannotCreate = quon::MakeResult(0xad280008);
constexpr result_t kNotFound = quon::MakeResult(0x8000004c);
constexpr result_t kNotReady = quon::MakeResult(0x80000063);
constexpr result_t kNotStopped = quon::MakeResult(0xa6410008);
constexpr result_t kOther = quon::MakeResult(0x80000005);

// What an action's Exec threw, as "<kind>: <text>", or its output as "ok
// <code>: <text>".
template <class Run>
std::string Outcome(Run&& run) {
  // Handlers are tried from top to bottom, so a class derived from another one listed here has to
  // stand above it. CheckResultFailedException has no handler and passes through to the caller,
  // which the storage factory test relies on.
  try {
    const CommandResult result = run();
    // The code stays in the text because a positive result can be a success: a manager result of 3
    // gives "ok 3: " followed by the output.
    return "ok " + std::to_string(result.code) + ": " + result.text;
  } catch (const TaskBlockedByPolicyException& e) {
    return std::string("blocked: ") + e.what();
  } catch (const TaskManagementException& e) {
    return std::string("management: ") + e.what();
  } catch (const InvalidTaskIdentifierException& e) {
    return std::string("identifier: ") + e.what();
  } catch (const InvalidTaskStateException& e) {
    return std::string("state: ") + e.what();
  } catch (const InvalidSettingsException& e) {
    return std::string("settings: ") + e.what();
  } catch (const InvalidPathException& e) {
    return std::string("path: ") + e.what();
  } catch (const ActionInvalidResultException& e) {
    return "result " + std::to_string(e.Code()) + ": " + e.what();
  }
}

class TaskSettingsActions : public task_settings_testing::TaskSettingsTest {
 protected:
  TaskSettingsActions() {
    remote.Register(&manager);
    // The process id keeps test processes that run at the same time out of each other's files.
    // Tests within one process reuse the name, which works because each fixture removes the
    // directory when it ends.
    directory = fs::temp_directory_path() / ("task_settings_actions_" + std::to_string(::getpid()));
    fs::create_directories(directory);
  }
  ~TaskSettingsActions() override { fs::remove_all(directory); }

  std::string Write(const std::string& name, const std::string& content) {
    const fs::path path = directory / name;
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is returned. Writing to an existing name replaces its content.
    std::ofstream(path) << content;
    return path.string();
  }

  // A missing file and an empty one both read as "". Tests that need to see an untouched file
  // therefore start it with the text "previous".
  static std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Makes a new action for every call, so a file or the JSON switch from one call does not reach
  // the next. An empty `file` leaves the type's defaults as they are.
  std::string Create(const char16_t* type, const std::string& file = "", bool json = false) {
    quon::objptr_t<CreateTask> action;
    CreateActionObject(action, &locator);
    action->SetTask(string16_t(u"Nightly"));
    action->SetType(string16_t(type));
    action->SetFile(file);
    // SetJson takes no value and can only turn the form on, hence the condition.
    if (json) action->SetJson();
    return Outcome([&] { return action->Exec(&remote); });
  }

  // Serves both the text and the JSON action, which share these setters. An empty `names` asks for
  // all settings.
  template <class A>
  std::string Query(const std::string& file = "", std::vector<std::string> names = {}) {
    quon::objptr_t<A> action;
    CreateActionObject(action, &locator);
    action->SetTask("Nightly");
    action->SetFile(file);
    action->SetSettingList(std::move(names));
    return Outcome([&] { return action->Exec(&remote); });
  }

  std::string Schedule(bool json = false, const std::string& file = "") {
    // The builder gets a bare character pointer; `file` is a parameter and outlives the action, so
    // the pointer stays valid through Exec.
    const quon::objptr_t<IAction> action = MakeGetScheduleAction(&locator, "Nightly", json, file.c_str());
    return Outcome([&] { return action->Exec(&remote); });
  }

  // Call this only after an ODS task has reached the manager, because the cast result is
  // dereferenced at once.
  const settings::OdsTaskSettings& Sent() const {
    return *quon::AnyPtrCast<settings::OdsTaskSettings>(manager.created.settings);
  }

  // Stores the defaults of `type` as the manager's answer. A failed ASSERT_EQ leaves only this
  // helper, and the calling test goes on.
  void HoldSettings(const char16_t* type) {
    ASSERT_EQ(settings::MakeDefaultTaskSettings(&locator, u"Nightly", string16_t(type), manager.settings),
              quon::sOk);
  }

  // Start time and random interval are filled for every rule type, so when the output lacks them
  // it is the action that left them out. Period and the day fields keep their defaults, which
  // print as 0.
  void HoldSchedule(std::uint32_t ruleType, std::uint32_t missed = 1) {
    TaskSchedule schedule;
    schedule.RuleType = ruleType;
    schedule.StartTime = u"2026-01-01 03:00:00";
    schedule.RandomInterval = 15;
    schedule.RunMissedStartRules = missed;
    manager.schedule = settings::MakeSettingsAny(&locator, schedule);
  }

  // Declared before `remote`, so it is destroyed after the locator that has it registered.
  testing::FakeTaskManager manager;
  test_support::FakeServiceLocator remote;
  fs::path directory;
};

TEST_F(TaskSettingsActions, CreateSendsTheTypeDefaultsAndReportsTheNewId) {
  manager.createdId = 42;
  EXPECT_EQ(Create(u"ODS"), "ok 0: The task has been created (task ID: 42)\n");
  EXPECT_EQ(manager.calls, "Create");
  EXPECT_EQ(manager.created.name, u"Nightly");
  EXPECT_EQ(manager.created.type, u"ODS");
  // The request goes out with id 0; the 42 in the message is the id that came back from the
  // manager.
  EXPECT_EQ(manager.created.id, 0u);
  // Priority 2 is the ODS default, the value the settings query prints as "Normal". The file test
  // below reaches 3 with "High" and 1 with "Idle".
  EXPECT_EQ(Sent().ScanPriority, 2u);
  // A positive result still counts as created and is passed on as the code, with the message
  // unchanged.
  manager.result = 1;
  EXPECT_EQ(Create(u"ODS"), "ok 1: The task has been created (task ID: 42)\n");
}

TEST_F(TaskSettingsActions, CreateWithoutATaskManagerNamesItsCheckedCall) {
  remote.FailLookup(IVeskTaskManager::IID, quon::errNotFound);
  quon::objptr_t<CreateTask> action;
  CreateActionObject(action, &locator);
  action->SetType(string16_t(u"ODS"));
  // Caught here by hand, because Outcome does not handle this exception and the test needs its
  // source position.
  try {
    action->Exec(&remote);
    ADD_FAILURE() << "no error";
  } catch (const quon::CheckResultFailedException& e) {
    EXPECT_STREQ(e.SourceFile(), "remote_actions/create_task");
    // File name and number are compared literally, so changing either in the action's check needs
    // the same change here.
    EXPECT_EQ(e.Line(), 114);
  }
}

TEST_F(TaskSettingsActions, CreateOfAnUnknownTypeAsksTheServiceNothing) {
  // "ods" fails although "ODS" is known, so the type's case matters, and an empty type is refused
  // too. rfind with position 0 can match only at the start, which makes it a prefix test.
  for (const char16_t* type : {u"ods", u"BootScan", u""})
    EXPECT_EQ(Create(type).rfind("management: Unknown task type '", 0), 0u);
  EXPECT_EQ(Create(u"MemoryScan"), "management: Unknown task type 'MemoryScan'");
  // Still empty after four attempts: the type is settled before the manager is called.
  EXPECT_EQ(manager.calls, "");
}

TEST_F(TaskSettingsActions, CreateAppliesTheSettingsFileInEitherForm) {
  // Plain settings stand at the top, while each list element has its own section: item_0000
  // becomes ScanScope[0].
  const std::string ini = Write("changes.ini", "ScanPriority=High\n[ScanScope.item_0000]\nAreaPath=/srv\n");
  EXPECT_EQ(Create(u"ODS", ini).rfind("ok 0", 0), 0u);
  EXPECT_EQ(Sent().ScanPriority, 3u);
  // An ASSERT rather than an EXPECT, since the next line indexes the element.
  ASSERT_EQ(Sent().ScanScope.size(), 1u);
  EXPECT_EQ(std::string(Sent().ScanScope[0].AreaPath.data()), "/srv");

  const std::string json = Write("changes.json", R"({"ScanPriority": "Idle", "OdsMasks": ["/home/**"]})");
  const std::string created = Create(u"ODS", json, true);
  EXPECT_EQ(created.rfind("ok 0", 0), 0u) << created;
  EXPECT_EQ(Sent().ScanPriority, 1u);
  ASSERT_EQ(Sent().OdsMasks.size(), 1u);
  EXPECT_EQ(std::string(Sent().OdsMasks[0].data()), "/home/**");
  // The file describes the nested settings completely: the scope it leaves out
  // is empty.
  EXPECT_TRUE(Sent().ScanScope.empty());
}

TEST_F(TaskSettingsActions, CreateRefusesSettingsFilesThatCannotBeUsed) {
  // The link's target is a readable, valid file, so the refusal of link.ini comes from its being a
  // link and not from its content.
  const std::string regular = Write("real.ini", "ScanPriority=High\n");
  fs::create_symlink(regular, directory / "link.ini");
  for (const std::string& path :
       {(directory / "missing.ini").string(), directory.string(), (directory / "link.ini").string()})
    EXPECT_EQ(Create(u"ODS", path), "settings: File does not exist") << path;
  // The first line is valid, yet the one without an equals sign makes the whole file unreadable;
  // nothing is applied in part.
  const std::string bad = Write("bad.ini", "ScanPriority=High\nno equals sign\n");
  EXPECT_EQ(Create(u"ODS", bad), "settings: Could not read settings from file '" + bad + "'");
  const std::string badJson = Write("bad.json", "{");
  EXPECT_EQ(Create(u"ODS", badJson, true), "settings: Could not read settings from file '" + badJson + "'");
  // This file parses, but the value is no known priority. That error has to name the value, unlike
  // the read errors above, which name the file.
  const std::string invalid = Write("invalid.ini", "ScanPriority=Loudest\n");
  EXPECT_EQ(Create(u"ODS", invalid).rfind("settings: ", 0), 0u);
  EXPECT_NE(Create(u"ODS", invalid).find("Loudest"), std::string::npos);
  // Seven attempts, no call: a settings file is read and checked before the service hears of the
  // task.
  EXPECT_EQ(manager.calls, "");
}

TEST_F(TaskSettingsActions, CreateResultsBecomeTheirMessages) {
  // With kAlreadyExists the manager's id appears in the error message, so it is set even though no
  // task gets created.
  manager.createdId = 7;
  const struct {
    result_t result;
    std::string outcome;
  } cases[] = {
      {kAlreadyExists, "management: Task 'Nightly' (task ID: 7) already exists"},
      {kCannotBeCreated, "management: Task with type 'ODS' cannot be created"},
      {kBlocked, "blocked: Creating tasks is blocked by policy"},
      {kCannotCreate, "result " + std::to_string(kCannotCreate) + ": Could not create task"},
      {kOther, "result " + std::to_string(kOther) + ": Unknown Error(" + std::to_string(kOther) + ")"},
  };
  for (const auto& c : cases) {
    manager.result = c.result;
    EXPECT_EQ(Create(u"ODS"), c.outcome);
  }
  // The service's own check comes before its result.
  manager.result = kAlreadyExists;
  // Both failures are set at once. The outcome shows the validation error with its empty text
  // instead of "already exists", which proves the order.
  manager.validation.result = quon::eFail;
  EXPECT_EQ(Create(u"ODS"), "settings: ");
}

TEST_F(TaskSettingsActions, DeleteResultsBecomeTheirMessages) {
  // Positive codes are not successes here, unlike in the other actions: 1 means a system task and
  // 2 ends as an unknown error. Only sOk gives "ok".
  const struct {
    result_t result;
    std::string outcome;
  } cases[] = {
      {quon::sOk, "ok 0: "},
      {kNotFound, "identifier: Task not found: 'Nightly'"},
      {1, "management: System tasks cannot be deleted"},
      {kNotStopped, "state: only stopped tasks can be deleted"},
      {2, "result 2: Unknown Error(2)"},
      {kOther, "result " + std::to_string(kOther) + ": Unknown Error(" + std::to_string(kOther) + ")"},
  };
  for (const auto& c : cases) {
    manager.result = c.result;
    quon::objptr_t<DeleteTask> action;
    CreateActionObject(action, &locator);
    action->SetTask(string16_t(u"Nightly"));
    EXPECT_EQ(Outcome([&] { return action->Exec(&remote); }), c.outcome);
    // The name has to reach the manager in the failing cases too, since the refusals come from its
    // result.
    EXPECT_EQ(manager.lastTask, u"Nightly");
  }
}

TEST_F(TaskSettingsActions, GetSettingsPrintsAllOrTheNamedSettings) {
  HoldSettings(u"ODS");
  const std::string all = Query<GetSettings>();
  EXPECT_EQ(all.rfind("ok 0: ", 0), 0u);
  EXPECT_NE(all.find("ScanPriority=Normal\n"), std::string::npos) << all;
  EXPECT_EQ(all.find("nodisplay_"), std::string::npos) << all;
  EXPECT_EQ(Query<GetSettings>("", {"ScanPriority"}), "ok 0: ScanPriority=Normal\n");
  // Unknown names are collected and sorted, "a" before "b" although given the other way round. The
  // known ScanPriority is not printed, because one unknown name fails the whole query.
  EXPECT_EQ(Query<GetSettings>("", {"b", "ScanPriority", "a"}), "settings: Unknown setting(s): 'a', 'b'");
  manager.result = 3;
  EXPECT_EQ(Query<GetSettings>("", {"ScanFiles"}), "ok 3: ScanFiles=Yes\n");
  // An empty settings holder gives empty output in both forms, with the code 3 from above still
  // passed on.
  manager.settings = quon::any_struct_t();
  EXPECT_EQ(Query<GetSettings>(), "ok 3: ");
  EXPECT_EQ(Query<GetSettingsJson>(), "ok 3: ");
}

TEST_F(TaskSettingsActions, GetSettingsJsonShowsEmptyListsAsEmptyLists) {
  HoldSettings(u"ODS");
  const std::string shown = Query<GetSettingsJson>();
  ASSERT_EQ(shown.rfind("ok 0: ", 0), 0u) << shown;
  Json::Value tree;
  // "ok 0: " is six characters long, so the JSON starts at index 6; the assertion before this
  // makes the cut valid.
  ASSERT_TRUE(Json::Reader().parse(shown.substr(6), tree)) << shown;
  EXPECT_EQ(tree["ScanPriority"].asString(), "Normal");
  // empty() holds for a null value as well, so isArray is needed to tell an empty list from a
  // null.
  EXPECT_TRUE(tree["ExcludedFromScanScope"].isArray() && tree["ExcludedFromScanScope"].empty()) << shown;
  EXPECT_FALSE(tree.isMember("nodisplay_OrvakCASTask"));
}

TEST_F(TaskSettingsActions, SettingsGoToTheFileOnlyWhenTheQuerySucceeds) {
  HoldSettings(u"Backup");
  const std::string file = Write("out.txt", "previous");
  // The name check fails before the file is opened for writing, so the earlier content survives.
  EXPECT_EQ(Query<GetSettings>(file, {"Missing"}), "settings: Unknown setting(s): 'Missing'");
  EXPECT_EQ(Read(file), "previous");
  manager.result = kNotFound;
  EXPECT_EQ(Query<GetSettingsJson>(file), "management: Task 'Nightly' does not exist");
  EXPECT_EQ(Read(file), "previous");
  manager.result = quon::sOk;
  // With a file given, the settings go there and the returned text stays empty. The old content is
  // replaced, not extended.
  EXPECT_EQ(Query<GetSettings>(file, {"DaysToLive"}), "ok 0: ");
  EXPECT_EQ(Read(file), "DaysToLive=90\n");
  EXPECT_EQ(Query<GetSettingsJson>(file), "ok 0: ");
  // Settings JSON has a blank before the colon, while the schedule JSON further down has none, so
  // the two searches cannot share a pattern.
  EXPECT_NE(Read(file).find("\"DaysToLive\" : 90"), std::string::npos) << Read(file);
  // The parent directory "no" does not exist and is not created, so opening the file fails as a
  // path error.
  EXPECT_EQ(Query<GetSettings>((directory / "no" / "such").string()).rfind("path: ", 0), 0u);
}

TEST_F(TaskSettingsActions, SettingsQueryResultsBecomeTheirMessages) {
  const struct {
    result_t result;
    std::string outcome;
  } cases[] = {
      {kNotFound, "management: Task 'Nightly' does not exist"},
      {kNotReady, "management: Application is not ready"},
      {kBlocked, "blocked: Get 'Nightly' task settings is blocked by policy"},
      {kOther, "result " + std::to_string(kOther) + ": fdd7e768-f191-412d-879a-3a47258cd692"},
  };
  // No settings are held here: the message depends on the result alone, and it is the same for the
  // text and the JSON action.
  for (const auto& c : cases) {
    manager.result = c.result;
    EXPECT_EQ(Query<GetSettings>(), c.outcome);
    EXPECT_EQ(Query<GetSettingsJson>(), c.outcome);
  }
}

TEST_F(TaskSettingsActions, ScheduleShowsRuleTypesAndMissedStartsInWords) {
  HoldSchedule(3);
  EXPECT_EQ(Schedule(),
            "ok 0: RuleType=Daily\nStartTime=2026-01-01 "
            "03:00:00\nRandomInterval=15\nRunMissedStartRules=Yes\n"
            "Period=0\nDayOfMonth=0\nDaysOfWeek=0\n");
  // These rule types hide start time, random interval and missed starts, even though HoldSchedule
  // filled the first two.
  for (std::uint32_t unscheduled : {6u, 7u, 8u}) {
    HoldSchedule(unscheduled, 0);
    const std::string shown = Schedule();
    EXPECT_EQ(shown.find("RandomInterval"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("StartTime"), std::string::npos) << shown;
    EXPECT_EQ(shown.find("RunMissedStartRules"), std::string::npos) << shown;
  }
  // Values without a word are printed as numbers: 12 stays "12" and 5 stays "5", where 3 became
  // "Daily" and 1 became "Yes".
  HoldSchedule(12, 5);
  EXPECT_EQ(Schedule(),
            "ok 0: RuleType=12\nStartTime=2026-01-01 "
            "03:00:00\nRandomInterval=15\nRunMissedStartRules=5\n"
            "Period=0\nDayOfMonth=0\nDaysOfWeek=0\n");
  HoldSchedule(2, 0);
  manager.result = 1;
  const std::string json = Schedule(true);
  ASSERT_EQ(json.rfind("ok 1: ", 0), 0u) << json;
  Json::Value tree;
  ASSERT_TRUE(Json::Reader().parse(json.substr(6), tree)) << json;
  EXPECT_EQ(tree["RuleType"].asString(), "Weekly");
  EXPECT_EQ(tree["RunMissedStartRules"].asString(), "No");
  EXPECT_FALSE(tree.isMember("unique_id"));
}

TEST_F(TaskSettingsActions, ScheduleGoesToTheFileOnlyWhenTheQuerySucceeds) {
  HoldSchedule(6);
  const std::string file = Write("schedule.ini", "previous");
  manager.result = kOther;
  // An unlisted failure has its own text here, different from that of the settings query, and
  // leaves the file alone.
  EXPECT_EQ(Schedule(false, file), "result " + std::to_string(kOther) + ": Could not get schedule");
  EXPECT_EQ(Read(file), "previous");
  manager.result = quon::sOk;
  EXPECT_EQ(Schedule(false, file), "ok 0: ");
  // Rule type 6 is "Manual". The three hidden lines are missing from the file just as they are
  // from the printed text.
  EXPECT_EQ(Read(file), "RuleType=Manual\nPeriod=0\nDayOfMonth=0\nDaysOfWeek=0\n");
  EXPECT_EQ(Schedule(true, file), "ok 0: ");
  EXPECT_NE(Read(file).find("\"RuleType\": \"Manual\""), std::string::npos) << Read(file);
}

TEST_F(TaskSettingsActions, ScheduleResultsBecomeTheirMessages) {
  const struct {
    result_t result;
    std::string outcome;
  } cases[] = {
      {kNotFound, "management: Task 'Nightly' does not exist"},
      {kBlocked, "blocked: Getting 'Nightly' schedule settings is blocked by policy"},
      {kNotReady, "management: Application is not ready"},
      {quon::MakeResult(0x80000042), "management: Schedule is not supported for this task"},
  };
  for (const auto& c : cases) {
    manager.result = c.result;
    EXPECT_EQ(Schedule(), c.outcome);
  }
}

TEST_F(TaskSettingsActions, ScheduleWithoutAStorageFactoryIsAnError) {
  // The schedule is built through the same locator, so it has to be made before the storage
  // factory is removed.
  HoldSchedule(3);
  locator.Unregister(quon::IStorageFactory::IID);
  EXPECT_THROW(Schedule(), quon::CheckResultFailedException);
}

}  // namespace
}  // namespace vesk::remote_actions
