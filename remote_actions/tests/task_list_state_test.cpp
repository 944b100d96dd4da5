// The get-task-list and get-task-state actions against a fake task manager.
#include <gtest/gtest.h>

#include <json/json.h>

#include <clocale>
#include <string>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "remote_actions/get_task_list.h"
#include "remote_actions/get_task_state.h"
#include "remote_actions/tests/action_environment.h"
#include "remote_actions/tests/fake_task_manager.h"
#include "test_support/fake_service_locator.h"
#include "test_support/golden.h"

namespace vesk::remote_actions {
namespace {

using testing::ActionEnvironment;
using testing::FakeTaskManager;

// The state comes in as a plain number and is cast, which lets a test pass a raw value such as 9
// as well as the named states. An empty display name stands for a task without one.
TaskInfo Task(std::uint64_t id, const char16_t* name, const char16_t* type, std::uint32_t state,
              const char16_t* displayName = u"") {
  TaskInfo task;
  task.id = id;
  task.name = quon::types::string16_t(name);
  task.type = quon::types::string16_t(type);
  task.state = static_cast<types::TaskState::Type>(state);
  task.displayName = quon::types::string16_t(displayName);
  return task;
}

class TaskQueries : public ::testing::Test {
 protected:
  TaskQueries() { remote.Register(&manager); }
  // Checked after every test: the actions must have released the manager and passed it an empty
  // detail argument. A test that has the fake fill that argument must set the flag back itself.
  void TearDown() override {
    EXPECT_EQ(manager.references, 0);
    EXPECT_TRUE(manager.detailWasEmpty);
  }

  // Each call uses a new action that is released on return, so no setting carries over between
  // calls.
  CommandResult List(bool json) {
    quon::objptr_t<GetTaskList> action;
    CreateActionObject(action, &env.locator);
    action->SetJsonOutput(json);
    return action->Exec(&remote);
  }

  CommandResult State(const char16_t* task) {
    quon::objptr_t<GetTaskState> action;
    CreateActionObject(action, &env.locator);
    action->SetTask(quon::types::string16_t(task));
    return action->Exec(&remote);
  }

  // The ids are out of order, and one is 2^63 + 1. Read as a signed number it would be negative
  // and sort first; as unsigned it belongs last. One display name contains quotes to exercise JSON
  // escaping.
  void FillMixedTasks() {
    manager.tasks = {
        Task(12, u"Update", u"Update", types::TaskState::Started),
        Task(9223372036854775809ull, u"Custom_1", u"ODS", 9),
        Task(3, u"Scan_My_Computer", u"ODS", types::TaskState::Stopped, u"Full \"scan\""),
        Task(7, u"File_Threat_Protection", u"OAS", types::TaskState::Suspended),
    };
  }

  ActionEnvironment env;
  FakeTaskManager manager;
  test_support::FakeServiceLocator remote;
};

// Ordered by id, the tasks come out as 3, 7, 12 and 9223372036854775809, whatever order the
// service returned them in.
TEST_F(TaskQueries, ListAsTextCountsFirstThenBlocksByUnsignedId) {
  FillMixedTasks();
  const CommandResult result = List(false);
  EXPECT_EQ(result.code, 0);
  test_support::ExpectGolden(GOLDEN_DIRECTORY "/task_list.txt", result.text);
  EXPECT_EQ(manager.calls, "GetTaskList");
}

TEST_F(TaskQueries, ListAsJsonIsAnArrayWithIdsAsStrings) {
  FillMixedTasks();
  const CommandResult result = List(true);
  EXPECT_EQ(result.code, 0);
  test_support::ExpectGolden(GOLDEN_DIRECTORY "/task_list.json", result.text);
  Json::Value parsed;
  ASSERT_TRUE(Json::Reader().parse(result.text, parsed));
  ASSERT_EQ(parsed.size(), 4u);
  // Ids are strings because many JSON readers keep numbers as doubles, which are exact only up to
  // 2^53 and would round this one.
  EXPECT_TRUE(parsed[3]["ID"].isString());
  EXPECT_EQ(parsed[3]["ID"].asString(), "9223372036854775809");
  // Task 3 sorts first and appears under its display name, not under Scan_My_Computer, with the
  // quotes intact after parsing.
  EXPECT_EQ(parsed[0]["Name"].asString(), "Full \"scan\"");
}

TEST_F(TaskQueries, EmptyListInBothForms) {
  EXPECT_EQ(List(false).text, "Number of tasks: 0\n");
  // With no tasks the JSON form is null, not an empty array, so a consumer has to accept both
  // kinds of value.
  EXPECT_EQ(List(true).text, "null\n");
}

TEST_F(TaskQueries, ListFailuresAreCheckedCallFailures) {
  manager.result = quon::errAccessDenied;
  // The list is filled even though the call fails, so the error must follow from the result and
  // not from a lack of tasks.
  manager.tasks = {Task(1, u"a", u"ODS", 1)};
  try {
    List(false);
    ADD_FAILURE();
  } catch (const quon::CheckResultFailedException& e) {
    EXPECT_EQ(e.Code(), quon::errAccessDenied);
    EXPECT_EQ(e.Message(), u"Error while taking task list.");
    EXPECT_STREQ(e.SourceFile(), "remote_actions/get_task_list");
  }
  // A non-negative answer is not an error.
  manager.result = 1;
  // The service's 1 is not passed on: the list action answers 0 for it, while the state action
  // returns such a value as its code.
  EXPECT_EQ(List(false).code, 0);
}

TEST_F(TaskQueries, StateOfARunningAndAStoppedTask) {
  manager.info = Task(12, u"Update", u"Update", types::TaskState::Started);
  CommandResult result = State(u"12");
  // The display name is empty here, so the task's own name heads the block. The second task has
  // one, and it takes the place of the name.
  EXPECT_EQ(result.text,
            "Name: Update\n"
            "    ID     : 12\n"
            "    Type   : Update\n"
            "    State  : Started\n");
  EXPECT_EQ(result.code, 0);
  EXPECT_EQ(manager.lastTask, u"12");

  manager.info = Task(3, u"Scan_My_Computer", u"ODS", types::TaskState::Stopped, u"Full scan");
  result = State(u"Scan_My_Computer");
  EXPECT_EQ(result.text,
            "Name: Full scan\n"
            "    ID     : 3\n"
            "    Type   : ODS\n"
            "    State  : Stopped\n");
  EXPECT_EQ(manager.calls, "GetTaskInfo GetTaskInfo");
}

TEST_F(TaskQueries, StateMapsEveryServiceResult) {
  manager.info = Task(5, u"t", u"ODS", types::TaskState::Suspended);
  // The fake fills the detail argument throughout, and the expected messages show nothing of it.
  manager.fillDetail = true;
  // These three codes all count as an unknown task, and the message repeats the name as it was
  // given.
  for (std::uint32_t code : {0x8000004cu, 0x80000042u, 0xa6410005u}) {
    manager.result = quon::MakeResult(code);
    try {
      State(u"No such task");
      ADD_FAILURE() << std::hex << code;
    } catch (const InvalidTaskIdentifierException& e) {
      EXPECT_STREQ(e.what(), "Task not found: 'No such task'");
    }
  }
  // Other negative codes, including two close in value to those above, stay checked failures that
  // keep the original code.
  for (std::uint32_t code : {0x80000041u, 0x8000004bu, 0xa6410008u}) {
    manager.result = quon::MakeResult(code);
    try {
      State(u"5");
      ADD_FAILURE() << std::hex << code;
    } catch (const quon::CheckResultFailedException& e) {
      EXPECT_EQ(e.Code(), quon::MakeResult(code));
      EXPECT_EQ(e.Message(), u"Error while taking task state.");
      EXPECT_STREQ(e.SourceFile(), "remote_actions/get_task_state");
    }
  }
  manager.result = 1;
  const CommandResult positive = State(u"5");
  // A positive result is still a success: the text is produced as usual and the 1 becomes the
  // command's code.
  EXPECT_EQ(positive.code, 1);
  EXPECT_NE(positive.text.find("    State  : Suspended\n"), std::string::npos);
  manager.detailWasEmpty = true;  // the service's filling is what this test asked for
}

TEST_F(TaskQueries, MissingTaskManagerStopsBothActionsBeforeAnyCall) {
  test_support::FakeServiceLocator empty;
  empty.FailLookup(IVeskTaskManager::IID, quon::errAccessDenied);
  quon::objptr_t<GetTaskList> list;
  CreateActionObject(list, &env.locator);
  quon::objptr_t<GetTaskState> state;
  CreateActionObject(state, &env.locator);
  // Plain pointers are enough because list and state own the actions for the whole loop.
  IAction* actions[] = {list.Get(), state.Get()};
  for (IAction* action : actions) {
    try {
      action->Exec(&empty);
      ADD_FAILURE();
    } catch (const quon::CheckResultFailedException& e) {
      EXPECT_EQ(e.Code(), quon::errAccessDenied);
      EXPECT_EQ(e.Message(), u"Cannot get interface IVeskTaskManager");
    }
  }
  EXPECT_EQ(manager.calls, "");
}

// Unlike the suspend, resume, start and create actions, these two leave the trace empty from
// construction to result. The block count also shows that both actions are freed once their
// results are returned.
TEST_F(TaskQueries, NeitherActionWritesTraceRecords) {
  manager.info = Task(5, u"t", u"ODS", types::TaskState::Started);
  List(true);
  State(u"5");
  EXPECT_TRUE(env.tracer.Records().empty());
  EXPECT_EQ(env.allocator.LiveBlocks(), 0);
}

}  // namespace
}  // namespace vesk::remote_actions
