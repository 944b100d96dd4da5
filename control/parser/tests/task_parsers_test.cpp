// The task command parsers: for each word list, the configured action's values or the command error.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <typeinfo>

#include "control/parser/parsers.h"
#include "control/parser/tests/parse_outcome.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/create_task.h"
#include "remote_actions/delete_task.h"
#include "remote_actions/get_task_list.h"
#include "remote_actions/get_task_state.h"
#include "remote_actions/resume_task.h"
#include "remote_actions/start_task.h"
#include "remote_actions/stop_task.h"
#include "remote_actions/suspend_task.h"

namespace vesk::control {
namespace {

using remote_actions::IAction;
using testing::ActionEnvironment;
using testing::ExpectOutcomes;
using testing::ParseOutcome;
using testing::Utf8;
using testing::Words;

// The configured values of the actions, in one line each.
std::string Describe(IAction* action) {
  using namespace remote_actions;
  // Each cast gives null for a different class, so an action that matches none of them, or a null
  // one, reaches "unknown action".
  if (auto* a = dynamic_cast<StartTask*>(action)) {
    // The flags are printed as 0 or 1, the form the tables below expect.
    return "start " + Utf8(a->GetTask()) + " wait=" + std::to_string(a->GetWaitEvents()) +
           " progress=" + std::to_string(a->GetShowProgress());
  }
  if (auto* a = dynamic_cast<StopTask*>(action)) {
    return "stop " + Utf8(a->GetTask()) + " wait=" + std::to_string(a->GetWaitEvents());
  }
  if (auto* a = dynamic_cast<CreateTask*>(action)) {
    return "create " + Utf8(a->GetTask()) + " type=" + Utf8(a->GetType()) + " file=" + a->GetFile() +
           " json=" + std::to_string(a->GetJson());
  }
  if (auto* a = dynamic_cast<DeleteTask*>(action)) return "delete " + Utf8(a->GetTask());
  if (auto* a = dynamic_cast<GetTaskState*>(action)) return "state " + Utf8(a->GetTask());
  if (auto* a = dynamic_cast<ResumeTask*>(action)) return "resume " + Utf8(a->GetTask());
  if (auto* a = dynamic_cast<SuspendTask*>(action)) return "suspend " + Utf8(a->GetTask());
  if (auto* a = dynamic_cast<GetTaskList*>(action)) return "list json=" + std::to_string(a->GetJsonOutput());
  return "unknown action";
}

using testing::kWrongCount;
// Expected for a number with a leading zero, whatever its length: "0", "007" and "099" all give
// it.
constexpr const char* kZeroId = "task id: Task ID must not start with a zero character";

// These commands have no options, so a single word is the task even when it looks like a switch,
// as "--x" does. The count is checked before the identifier. "12a" starts with a digit without
// being a number, so it is neither a valid ID nor a valid name.
TEST(TaskIdentifierParsersTest, TakeExactlyOneTaskIdentifierOfAnyForm) {
  ExpectOutcomes<clsid::DeleteTask>(
      Describe,
      {
          {{"5"}, "delete 5"},
          {{"--x"}, "delete --x"},
          {{}, kWrongCount},
          {{"5", "6"}, kWrongCount},
          {{"0"}, kZeroId},
          {{"12a"}, "task id: Task name must not start with a number. Task ID may contain numbers only"},
      });
  // "-W" is the wait switch of other commands but an ordinary task name here.
  ExpectOutcomes<clsid::GetTaskState>(Describe, {
                                                    {{"Scan_My_Computer"}, "state Scan_My_Computer"},
                                                    {{"-W"}, "state -W"},
                                                    {{}, kWrongCount},
                                                    {{"a", "b"}, kWrongCount},
                                                    {{"0"}, kZeroId},
                                                });
  ExpectOutcomes<clsid::ResumeTask>(Describe, {
                                                  {{"5"}, "resume 5"},
                                                  {{"--x"}, "resume --x"},
                                                  {{}, kWrongCount},
                                                  {{"5", "6"}, kWrongCount},
                                                  {{"0"}, kZeroId},
                                              });
  // With two words the count fails first, so "-W" is never considered as a switch or as a name.
  ExpectOutcomes<clsid::SuspendTask>(Describe, {
                                                   {{"task_1"}, "suspend task_1"},
                                                   {{}, kWrongCount},
                                                   {{"x", "-W"}, kWrongCount},
                                                   {{"099"}, kZeroId},
                                               });
}

// A switch is recognised until it has been used; after that the same word is treated like any
// other. In "-W -W" the first word sets wait and the second becomes the task, while in "5 -W -W"
// the task is already taken and the last word is unknown. An empty word does not fill the task, so
// "5" after it still does. Three words pass the count, which lets the conflict between -W and
// --progress be reported as such. Switches must be written in full: "--prog" is unknown.
TEST(StartTaskParserTest, TakesTheSwitchesOnceAndEverythingElseAsTheTask) {
  ExpectOutcomes<clsid::StartTask>(
      Describe,
      {
          {{"5"}, "start 5 wait=0 progress=0"},
          {{"-W", "5"}, "start 5 wait=1 progress=0"},
          {{"5", "--progress"}, "start 5 wait=0 progress=1"},
          {{"-W", "-W"}, "start -W wait=1 progress=0"},
          {{"", "5"}, "start 5 wait=0 progress=0"},
          {{}, kWrongCount},
          {{"5", "-W", "--progress", "x"}, kWrongCount},
          {{"5", "-W", "--progress"}, "syntax: -W and --progress options cannot be enabled simultaneously"},
          {{"5", "6"}, "syntax: Unknown argument: '6'"},
          {{"5", "--prog"}, "syntax: Unknown argument: '--prog'"},
          {{"5", "-W", "-W"}, "syntax: Unknown argument: '-W'"},
          {{"-W"}, "missing: Missing task ID or task name"},
          {{"007", "-W"}, kZeroId},
      });
}

// The limit is two words, so "5 -W -W" fails on the count here, where the start command reports an
// unknown argument. Two words are still enough for "-W -W" to mean the switch followed by a task
// of that name.
TEST(StopTaskParserTest, TakesTheWaitSwitchOnceBesideTheTask) {
  ExpectOutcomes<clsid::StopTask>(Describe,
                                  {
                                      {{"5"}, "stop 5 wait=0"},
                                      {{"-W", "task"}, "stop task wait=1"},
                                      {{"-W", "-W"}, "stop -W wait=1"},
                                      {{"5", "-W", "-W"}, kWrongCount},
                                      {{}, kWrongCount},
                                      {{"5", "--progress"}, "syntax: Unknown argument: '--progress'"},
                                      {{"-W"}, "missing: Missing task ID or task name"},
                                      {{"0"}, kZeroId},
                                  });
}

// The name is checked before the options, so "1abc --bad x" reports the name and not "--bad". At
// least three words are needed, which is why "t --type" fails on the count and not on the missing
// value. --type and --file may be shortened, but --json may not, and it may be repeated. "--" is
// taken as --file with the value "x", which leaves the type missing. A lone "-" is a valid value,
// whereas an option word in that place counts as a missing one.
TEST(CreateTaskParserTest, TakesTheNameThenTypeFileAndJsonOptions) {
  ExpectOutcomes<clsid::CreateTask>(
      Describe,
      {
          {{"my_task", "--type", "ODS"}, "create my_task type=ODS file= json=0"},
          {{"t", "--ty", "ODS"}, "create t type=ODS file= json=0"},
          {{"t", "--file", "a.ini", "--type", "ODS", "--json"}, "create t type=ODS file=a.ini json=1"},
          {{"t", "--type", "X", "--json", "--json"}, "create t type=X file= json=1"},
          {{"t", "--type", "-"}, "create t type=- file= json=0"},
          {{"t", "--type"}, kWrongCount},
          {{"t", "--type", "--json"}, "syntax: Missing required value for argument --type"},
          {{"t", "--fi", "--type", "X"}, "syntax: Missing required value for argument --file"},
          {{"t", "--", "x"}, "missing: --type"},
          {{"t", "--type", "ODS", "--file", "a", "--file", "b"}, "syntax: Unknown argument: '--file'"},
          {{"t", "--type", "ODS", "--js"}, "syntax: Unknown argument: '--js'"},
          {{"t", "--type", "ODS", "x"}, "syntax: Unknown argument: 'x'"},
          {{"t", "-W", "--type", "ODS"}, "syntax: Unknown argument: '-W'"},
          {{"1abc", "--bad", "x"},
           "syntax: Task name can contain numbers, letters, and '_' symbols, and cannot start with a number"},
          {{"a-b", "--type", "x"},
           "syntax: Task name can contain numbers, letters, and '_' symbols, and cannot start with a number"},
      });
}

// An empty word list is too short for this command, so the parse fails at the count check, and the
// second record proves that the trace was written before it.
TEST(CreateTaskParserTest, TracesItsSignatureBeforeCheckingTheCount) {
  ActionEnvironment env;
  EXPECT_EQ(ParseOutcome<clsid::CreateTask>(env, {}, Describe), kWrongCount);
  const std::vector<std::string> records = env.tracer.Records();
  ASSERT_EQ(records.size(), 2u);  // the constructor's, then Parse's
  // The signature is spelled out in full, so a change to the return type, the template parameter
  // or the numeric class id makes this comparison fail.
  EXPECT_EQ(records[1],
            "quon::objptr_t<vesk::remote_actions::IAction> vesk::control::ParserT<CLSID>::Parse() const "
            "[with unsigned int CLSID = 3489948795; quon::objptr_t<vesk::remote_actions::IAction> = "
            "quon::intrusive_ptr<vesk::remote_actions::IAction>]");
}

// Both "" and "-" are beginnings of --json and switch it on. "--jsonx" is longer than the option
// and "json" lacks the dashes, so neither is one. Two words are too many even when both are valid.
TEST(GetTaskListParserTest, TakesNoWordOrABeginningOfJson) {
  ExpectOutcomes<clsid::GetTaskList>(Describe, {
                                                   {{}, "list json=0"},
                                                   {{"--json"}, "list json=1"},
                                                   {{"--j"}, "list json=1"},
                                                   {{"-"}, "list json=1"},
                                                   {{""}, "list json=1"},
                                                   {{"--jsonx"}, "syntax: Unknown argument: '--jsonx'"},
                                                   {{"json"}, "syntax: Unknown argument: 'json'"},
                                                   {{"--json", "--json"}, kWrongCount},
                                               });
}

TEST(TaskParsersTest, WordsThatAreNoTextInTheLocaleFailAsBadCast) {
  // A null locale only asks for the current one. The result is copied because a later setlocale
  // call may overwrite the string it points to.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // The test needs a UTF-8 locale, in which the byte 0xff can never be part of a character. If the
  // locale is not available the test ends here with the old one still in force.
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  ActionEnvironment env;
  // The exception leaves ParseOutcome as it is and is not turned into an outcome text.
  EXPECT_THROW(ParseOutcome<clsid::DeleteTask>(env, {"\xff"}, Describe), std::bad_cast);
  // A count of zero shows that whatever was allocated before the throw has been released.
  EXPECT_EQ(env.allocator.LiveBlocks(), 0);
  // The locale belongs to the whole process, so it is put back for the tests that run later. The
  // EXPECT checks above do not end the test, so a failed one still gets here.
  std::setlocale(LC_ALL, saved.c_str());
}

TEST(TaskParsersTest, ActionCreationFailureIsInternalQuonException) {
  ActionEnvironment env;
  Words words{"5"};
  // The parser is created by hand and not through ParseOutcome, so that the allocator can be made
  // to fail between creation and Parse.
  quon::intrusive_ptr<remote_actions::IParser> parser =
      helper::Create<ParserT<clsid::DeleteTask>>()(&env.locator, words.Count(), words.ConstVector());
  // Allocation fails only from here on, with the parser already in place, so the error comes from
  // creating the action.
  env.allocator.FailAlways();
  try {
    parser->Parse();
    // Reached only when Parse returns normally. An exception of another type passes the handler
    // below and also fails the test.
    ADD_FAILURE() << "parse succeeded";
  } catch (const remote_actions::InternalQuonException& e) {
    EXPECT_STREQ(e.what(), "Cannot create instance");
    // The code of the failed allocation must survive the translation into the exception, next to
    // the fixed message.
    EXPECT_EQ(e.Code(), quon::errOutOfMemory);
  }
}

}  // namespace
}  // namespace vesk::control
