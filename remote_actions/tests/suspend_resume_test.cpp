// The suspend and resume actions against a fake task manager: every result their tables name.
#include <gtest/gtest.h>

#include <clocale>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "remote_actions/resume_task.h"
#include "remote_actions/suspend_task.h"
#include "remote_actions/tests/action_environment.h"
#include "remote_actions/tests/fake_task_manager.h"
#include "test_support/fake_service_locator.h"

namespace vesk::remote_actions {
namespace {

using testing::ActionEnvironment;
using testing::FakeTaskManager;

// One value for each way Run can end, so that a table row can name an exception type as data.
enum class Outcome { Success, NotFound, InvalidState, Management, BlockedByPolicy, InvalidResult };

struct Row {
  // Unsigned, because codes such as 0x8000004c do not fit a signed 32-bit literal; MakeResult
  // converts them where they are used.
  std::uint32_t result;
  Outcome outcome;
  const char* text;
};

using Builder = void (*)(quon::objptr_t<IAction>&, quon::IServiceLocator*, const std::string&);

struct Command {
  // Besides labelling failures, the name forms the source file expected in a checked failure:
  // "suspend" gives "remote_actions/suspend_task".
  const char* name;
  Builder build;
  // The text the fake manager records for the call, compared with its whole call list.
  const char* operation;
};

class TaskStateCommand : public ::testing::Test {
 protected:
  TaskStateCommand() { remote.Register(&manager); }
  // Runs after each test body, when the actions created there are gone, so a reference still held
  // on the manager means that an action leaked it.
  void TearDown() override { EXPECT_EQ(manager.references, 0); }

  // Runs the command and names the outcome; the text is the result text or the exception's.
  Outcome Run(const Command& command, const std::string& task, std::string& text, result_t& code) {
    quon::objptr_t<IAction> action;
    // Built outside the try block: an exception from the builder is not turned into an outcome but
    // reaches the test.
    command.build(action, &env.locator, task);
    // Handlers are tried from top to bottom and the first match names the outcome. A base class
    // placed above a class derived from it would hide the derived one, so keep the general types
    // low. An exception of another type leaves Run and fails the test.
    try {
      const CommandResult result = action->Exec(&remote);
      text = result.text;
      code = result.code;
      return Outcome::Success;
    } catch (const InvalidTaskIdentifierException& e) {
      text = e.what();
      return Outcome::NotFound;
    } catch (const InvalidTaskStateException& e) {
      text = e.what();
      return Outcome::InvalidState;
    } catch (const TaskBlockedByPolicyException& e) {
      text = e.what();
      return Outcome::BlockedByPolicy;
    } catch (const TaskManagementException& e) {
      text = e.what();
      return Outcome::Management;
    } catch (const ActionInvalidResultException& e) {
      text = e.what();
      // Of the exceptions, only this one hands its code on; the others leave the caller's value
      // untouched.
      code = e.Code();
      return Outcome::InvalidResult;
    }
  }

  void ExpectTable(const Command& command, std::initializer_list<Row> rows) {
    for (const Row& row : rows) {
      manager.result = quon::MakeResult(row.result);
      // Cleared for each row, so the later comparison proves exactly one operation per command and
      // no extra calls.
      manager.calls.clear();
      std::string text;
      // A starting value that no row uses, so a path that forgets to set the code fails the
      // comparison below.
      result_t code = 12345;
      SCOPED_TRACE(std::string(command.name) + " " + std::to_string(row.result));
      EXPECT_EQ(Run(command, "Scan_My_Computer", text, code), row.outcome);
      EXPECT_EQ(text, row.text);
      // Run writes the code on these two paths only; for the others it would still be 12345.
      if (row.outcome == Outcome::Success || row.outcome == Outcome::InvalidResult) {
        EXPECT_EQ(code, quon::MakeResult(row.result));
      }
      EXPECT_EQ(manager.calls, command.operation);
      EXPECT_EQ(manager.lastTask, u"Scan_My_Computer");
      EXPECT_TRUE(manager.detailWasEmpty);
    }
  }

  ActionEnvironment env;
  FakeTaskManager manager;
  test_support::FakeServiceLocator remote;
};

const Command kSuspend{"suspend", MakeSuspendTaskAction, "Suspend"};
const Command kResume{"resume", MakeResumeTaskAction, "Resume"};

// Only 0 counts as success. The row with 1 shows that a positive result, which is no error by
// sign, is still reported as an invalid one.
TEST_F(TaskStateCommand, SuspendMapsEveryServiceResult) {
  ExpectTable(kSuspend, {
                            {0, Outcome::Success, "Task has been scheduled for suspending"},
                            {0x8000004c, Outcome::NotFound, "Task not found: 'Scan_My_Computer'"},
                            {0xa6410008, Outcome::InvalidState, "Task is not running"},
                            {0x80000046, Outcome::Management,
                             "only Update, Rollback, ODS, and CAS tasks can be suspended"},
                            {0x80000042, Outcome::Management, "Task suspending is not supported"},
                            {0xad280003, Outcome::BlockedByPolicy, "Task suspending is blocked by policy"},
                            {0xad280001, Outcome::InvalidResult, "Could not suspend task"},
                            {1, Outcome::InvalidResult, "Could not suspend task"},
                            {0x8000004b, Outcome::InvalidResult, "Could not suspend task"},
                        });
}

// The texts mirror those for suspending except for 0xad280001: here it has its own message about
// the task limit, while suspending treats it as an invalid result.
TEST_F(TaskStateCommand, ResumeMapsEveryServiceResult) {
  ExpectTable(kResume, {
                           {0, Outcome::Success, "Task has been scheduled for resuming"},
                           {0x8000004c, Outcome::NotFound, "Task not found: 'Scan_My_Computer'"},
                           {0xa6410008, Outcome::InvalidState, "Task is not suspended"},
                           {0x80000046, Outcome::Management,
                            "only Update, Rollback, ODS, and CAS tasks can be resumed"},
                           {0x80000042, Outcome::Management, "Task resuming is not supported"},
                           {0xad280003, Outcome::BlockedByPolicy, "Task resuming is blocked by policy"},
                           {0xad280001, Outcome::Management,
                            "Could not execute command: the limit of simultaneously occurring 'scan-file' "
                            "tasks has been reached"},
                           {1, Outcome::InvalidResult, "Task could not be resumed"},
                           {0x80000045, Outcome::InvalidResult, "Task could not be resumed"},
                       });
}

// The samples cover digits, a space, a leading dash and a non-ASCII letter; each has to come back
// in the message byte for byte.
TEST_F(TaskStateCommand, UnknownTaskIsNamedExactlyAsTyped) {
  manager.result = quon::errNotFound;
  // The non-ASCII name needs a UTF-8 locale for its conversion. Where that locale is not
  // available, only this sample is skipped and the others still run.
  const bool utf8 = std::setlocale(LC_ALL, "C.UTF-8") != nullptr;
  for (const char* task : {"42", "My task", "-W", "Z\xc3\xbcrich"}) {
    if (!utf8 && std::string(task).find('\xc3') != std::string::npos) continue;
    for (const Command& command : {kSuspend, kResume}) {
      std::string text;
      result_t code = 0;
      EXPECT_EQ(Run(command, task, text, code), Outcome::NotFound);
      EXPECT_EQ(text, std::string("Task not found: '") + task + "'") << command.name;
    }
  }
  // The locale is shared by the whole process, so it is put back for the tests that follow.
  std::setlocale(LC_ALL, "C");
}

TEST_F(TaskStateCommand, DetailFilledByTheServiceIsIgnored) {
  manager.fillDetail = true;
  std::string text;
  // Starts at 7 so that the 0 checked below must have been written by the command.
  result_t code = 7;
  EXPECT_EQ(Run(kSuspend, "5", text, code), Outcome::Success);
  EXPECT_EQ(text, "Task has been scheduled for suspending");
  EXPECT_EQ(code, 0);
}

TEST_F(TaskStateCommand, MissingTaskManagerIsACheckedCallFailureAndNothingIsSent) {
  for (const Command& command : {kSuspend, kResume}) {
    // A separate locator replaces the fixture's, so the registered manager is out of reach and its
    // call list has to stay empty to the end.
    test_support::FakeServiceLocator empty;
    empty.FailLookup(IVeskTaskManager::IID, quon::errAccessDenied);
    quon::objptr_t<IAction> action;
    command.build(action, &env.locator, "5");
    try {
      action->Exec(&empty);
      ADD_FAILURE() << command.name;
    } catch (const quon::CheckResultFailedException& e) {
      EXPECT_EQ(e.Code(), quon::errAccessDenied);
      EXPECT_EQ(e.Message(), u"Cannot get interface IVeskTaskManager");
      EXPECT_EQ(std::string(e.SourceFile()), std::string("remote_actions/") + command.name + "_task");
    }
  }
  EXPECT_EQ(manager.calls, "");
}

TEST_F(TaskStateCommand, BuilderRejectsInvalidTextAndReleasesTheHalfBuiltAction) {
  for (const Command& command : {kSuspend, kResume}) {
    quon::objptr_t<IAction> action;
    // The byte 0xff cannot occur in UTF-8, so converting the text fails after the action object
    // has been created.
    EXPECT_THROW(command.build(action, &env.locator, "bad \xff text"), std::bad_cast);
    // The caller's pointer stays empty and the allocator has no live blocks: the builder hands the
    // action over only when it is complete and frees it otherwise.
    EXPECT_FALSE(action);
    EXPECT_EQ(env.allocator.LiveBlocks(), 0);
  }
}

TEST_F(TaskStateCommand, ConstructorSetterAndExecAreTraced) {
  quon::objptr_t<IAction> action;
  MakeResumeTaskAction(action, &env.locator, "5");
  action->Exec(&remote);
  const auto records = env.tracer.Records();
  // Fatal, because the records are indexed below. Their order is construction, setter, Exec.
  ASSERT_EQ(records.size(), 3u);
  // The records are full function signatures, so renaming a function or changing a parameter type
  // changes the expected text.
  EXPECT_EQ(records[0], "vesk::remote_actions::ResumeTask::ResumeTask(quon::IServiceLocator*)");
  EXPECT_EQ(records[1], "void vesk::remote_actions::ResumeTask::SetTask(const string16_t&)");
  EXPECT_EQ(records[2],
            "virtual vesk::CommandResult vesk::remote_actions::ResumeTask::Exec(quon::IServiceLocator*)");
}

}  // namespace
}  // namespace vesk::remote_actions
