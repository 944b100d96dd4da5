// The settings change parsers of the application, containers, network and of one task's settings and
// schedule: the task, file, switches, change list and scan edits handed to the action, or the error.
#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <typeinfo>

#include "control/parser/tests/parse_outcome.h"
#include "remote_actions/set_app_settings.h"
#include "remote_actions/set_container_settings.h"
#include "remote_actions/set_net_settings.h"
#include "remote_actions/set_schedule.h"
#include "remote_actions/set_settings.h"

namespace vesk::control {
namespace {

using namespace testing;

// Feeds word lists to five settings change parsers and compares a line of text made from the
// action or from the error. This function prints what all five actions share: the file, the JSON
// switch and the changes in their stored order. The describing functions add what belongs to one
// action, such as the task or the scan edits, and answer "unknown action" for a wrong type. The
// tables show where the parsers differ, above all in whether an option may be shortened or
// repeated.
std::string Describe(const remote_actions::SettingsChangeAction& action) {
  std::string text = "file=" + action.GetFile() + " json=" + std::to_string(action.GetJson()) + " changes=";
  for (const settings::SettingsChangeItem& item : action.GetChanges().Items) {
    text += "[" + std::string(item.Key.view()) + "=" + std::string(item.Value.view()) + "]";
  }
  return text;
}

std::string DescribeApp(remote_actions::IAction* action) {
  auto* set = dynamic_cast<remote_actions::SetAppSettings*>(action);
  return set ? Describe(*set) + " hvn=" + std::to_string(set->GetAcceptHvn()) : "unknown action";
}

std::string DescribeContainer(remote_actions::IAction* action) {
  auto* set = dynamic_cast<remote_actions::SetContainerSettings*>(action);
  return set ? "container " + Describe(*set) : "unknown action";
}

std::string DescribeNet(remote_actions::IAction* action) {
  auto* set = dynamic_cast<remote_actions::SetNetSettings*>(action);
  return set ? "net " + Describe(*set) : "unknown action";
}

// "--file" may be shortened, even to "--", but the two switches must be written out. "--json" may
// be repeated, while a second "--accept-hvn" is an error.
TEST(SetAppSettingsParserTest, MatchesFileByBeginningAndTheSwitchesExactly) {
  // The file option stays open while its value is empty, so "--file '' --file b.ini" ends with
  // b.ini. Once a name is set, neither "--file" nor "--" is recognised any more and both become
  // unknown arguments. A word with two dashes is not taken as the file's name.
  ExpectOutcomes<clsid::SetAppSettings>(
      DescribeApp,
      {
          {{}, "file= json=0 changes= hvn=0"},
          {{"--fi", "x.ini"}, "file=x.ini json=0 changes= hvn=0"},
          {{"--", "x.ini", "--json", "--json", "--accept-hvn"}, "file=x.ini json=1 changes= hvn=1"},
          {{"--file", "", "--file", "b.ini"}, "file=b.ini json=0 changes= hvn=0"},
          {{"--file", "a.ini", "k=v", "k=w"}, "file=a.ini json=0 changes=[k=v][k=w] hvn=0"},
          {{"--js"}, "syntax: Unknown argument: '--js'"},
          {{"--file", "a.ini", "--"}, "syntax: Unknown argument: '--'"},
          {{"--file", "a.ini", "--file", "b.ini"}, "syntax: Unknown argument: '--file'"},
          {{"--accept-hvn", "--accept-hvn"}, "syntax: Option '--accept-hvn' is already set"},
          {{"--file"}, "syntax: Missing required value for argument --file"},
          {{"--f", "--json"}, "syntax: Missing required value for argument --file"},
      });
}

// Here the JSON switch may be shortened too. With the file already set, "--" therefore falls
// through to "--json" and turns it on, where the application parser refuses the same words.
TEST(SetContainerAndNetSettingsParserTest, MatchFileAndJsonByBeginning) {
  ExpectOutcomes<clsid::SetContainerSettings>(
      DescribeContainer, {
                             {{}, "container file= json=0 changes="},
                             {{"--fil", "x.ini"}, "container file=x.ini json=0 changes="},
                             {{"--file", "a.ini", "--"}, "container file=a.ini json=1 changes="},
                             {{"--file", "a.ini", "--file", "b.ini"}, "syntax: Unknown argument: '--file'"},
                             {{"--accept-hvn"}, "syntax: Unknown argument: '--accept-hvn'"},
                             {{"--jsonx"}, "syntax: Unknown argument: '--jsonx'"},
                         });
  ExpectOutcomes<clsid::SetNetSettings>(
      DescribeNet, {
                       {{"--js", "a=1"}, "net file= json=1 changes=[a=1]"},
                       {{"--file", "a.ini", "--file", "b.ini"}, "syntax: Unknown argument: '--file'"},
                       {{"--x"}, "syntax: Unknown argument: '--x'"},
                       {{"--file", "--json"}, "syntax: Missing required value for argument --file"},
                   });
}

// Blanks around the key and the value are dropped. The value may be empty or contain further
// equals signs, but the key may not be empty. A repeated key is kept as a second change, so the
// order of the words matters.
TEST(SettingsChangeParsersTest, SplitKeyValueWordsInOrder) {
  // A word with one dash is an ordinary change. The error repeats the word that failed, and the
  // valid change read before it does not lead to an action.
  ExpectOutcomes<clsid::SetNetSettings>(DescribeNet,
                                        {
                                            {{" key = value "}, "net file= json=0 changes=[key=value]"},
                                            {{"a.b="}, "net file= json=0 changes=[a.b=]"},
                                            {{"a=b=c"}, "net file= json=0 changes=[a=b=c]"},
                                            {{"-x=1", "-x=2"}, "net file= json=0 changes=[-x=1][-x=2]"},
                                            {{"a=1", "novalue"}, "key-value: novalue"},
                                            {{"=1"}, "key-value: =1"},
                                            {{""}, "key-value: "},
                                        });
}

TEST(SettingsChangeParsersTest, TraceTheirSignatureFirst) {
  ActionEnvironment env;
  // The word "x" is no key and value, so this parse ends in an error; the signature has to be
  // traced before the words are read.
  ParseOutcome<clsid::SetAppSettings>(env, {"x"}, DescribeApp);
  // Stops the test here if there are too few records, since the next line reads the second one.
  ASSERT_GE(env.tracer.Records().size(), 2u);
  // The first record comes from the constructor, so the signature of Parse is the second.
  EXPECT_EQ(env.tracer.Records()[1], ParseSignature(clsid::SetAppSettings));
}

std::string DescribeSchedule(remote_actions::IAction* action) {
  auto* set = dynamic_cast<remote_actions::SetSchedule*>(action);
  return set ? Utf8(set->GetTask()) + " " + Describe(*set) : "unknown action";
}

std::string DescribeSettings(remote_actions::IAction* action) {
  auto* set = dynamic_cast<remote_actions::SetSettings*>(action);
  if (!set) return "unknown action";
  std::string text = Utf8(set->GetTask()) + " " + Describe(*set) + " edits=";
  // Edits are printed in the order in which the action holds them, which need not be the order of
  // the words.
  for (const auto& [option, value] : set->GetSubActions()) text += "[" + option + " " + value + "]";
  return text + " default=" + std::to_string(set->GetResetToDefault()) +
         " accept=" + std::to_string(set->GetAccept());
}

constexpr const char* kFileAndIndividual =
    "syntax: The --file and individual options cannot be enabled simultaneously";

// The first word is the task and at least one more must follow. The task is checked before the
// others are read: "0 --bad" reports the task, not the unknown option.
TEST(SetScheduleParserTest, TakesTheTaskThenChangesOrAFile) {
  // Both options may be shortened, and with the file set "--" means "--json", as for the
  // containers. A file and single changes exclude each other. In "T bad --file s.ini" the
  // malformed change is reported, as it is met before the file.
  ExpectOutcomes<clsid::SetSchedule>(
      DescribeSchedule,
      {
          {{"T", "--json"}, "T file= json=1 changes="},
          {{"5", "--fi", "s.ini", "--js"}, "5 file=s.ini json=1 changes="},
          {{"T", "--", "s.ini", "--"}, "T file=s.ini json=1 changes="},
          {{"T", "a=1", "a=2"}, "T file= json=0 changes=[a=1][a=2]"},
          {{"T", "--json", "--json"}, "T file= json=1 changes="},
          {{"T"}, kWrongCount},
          {{"0", "--bad"}, "task id: Task ID must not start with a zero character"},
          {{"T", "--file", "s1.ini", "--file", "s2.ini"}, "syntax: Unknown argument: '--file'"},
          {{"T", "--file", "--json"}, "syntax: Missing required value for argument --file"},
          {{"T", "--file", "s.ini", "a=1"}, kFileAndIndividual},
          {{"T", "bad", "--file", "s.ini"}, "key-value: bad"},
      });
}

// Edits are grouped by option and not by position: "--del-exclusion x --add-path -p" comes out
// with "--add-path" first. Within one option the typed order stays, so "/b" remains before "/a".
TEST(SetSettingsParserTest, TakesExactOptionsAndKeepsEveryEditInOptionOrder) {
  // Options must be written out in full, and "--file", "--json" and "--set-to-default" are refused
  // the second time, except that an empty file name leaves "--file" open. An edit's value may
  // begin with one dash, as "-p" does, but a word such as "--json" counts as a missing value.
  // Words are read in order, so the malformed "x" is reported before "--bad".
  ExpectOutcomes<clsid::SetSettings>(
      DescribeSettings,
      {
          {{"T", "--json"}, "T file= json=1 changes= edits= default=0 accept=0"},
          {{"T", "--add-path", "/b", "--add-path", "/a", "--del-path", "/c", "--accept"},
           "T file= json=0 changes= edits=[--add-path /b][--add-path /a][--del-path /c] default=0 accept=1"},
          {{"T", "--del-exclusion", "x", "--add-path", "-p"},
           "T file= json=0 changes= edits=[--add-path -p][--del-exclusion x] default=0 accept=0"},
          {{"T", "--file", "", "--file", "s.ini"}, "T file=s.ini json=0 changes= edits= default=0 accept=0"},
          {{"T", "k=1", "k=2"}, "T file= json=0 changes=[k=1][k=2] edits= default=0 accept=0"},
          {{"T", "--set-to-default", "--accept"}, "T file= json=0 changes= edits= default=1 accept=1"},
          {{"T"}, kWrongCount},
          {{"12a", "k=v"},
           "task id: Task name must not start with a number. Task ID may contain numbers only"},
          {{"T", "--fi", "s.ini"}, "syntax: Unknown argument: '--fi'"},
          {{"T", "--file", "s1.ini", "--file", "s2.ini"}, "syntax: Option '--file' is already set"},
          {{"T", "--json", "--json"}, "syntax: Option '--json' is already set"},
          {{"T", "--set-to-default", "--set-to-default"}, "syntax: Option '--set-to-default' is already set"},
          {{"T", "--add-path"}, "syntax: Missing required value for argument --add-path"},
          {{"T", "--add-path", "--json"}, "syntax: Missing required value for argument --add-path"},
          {{"T", "x", "--bad"}, "key-value: x"},
      });
}

// A reset, a file, single changes and each kind of scan edit are separate kinds of change. Mixing
// them is an error whatever the order of the words.
TEST(SetSettingsParserTest, RefusesMixedKindsOfChangeAfterReadingAllWords) {
  const char* reset = "syntax: Could not set settings and reset to default state simultaneously";
  // The last case shows when the conflict is noticed: a file and "k=v" already clash, but the
  // unknown "--bogus" behind them is what gets reported. With three kinds at once the message
  // names a single pair: a file, "k=v" and "--add-path" give the one for the file and individual
  // options.
  ExpectOutcomes<clsid::SetSettings>(
      DescribeSettings,
      {
          {{"T", "--set-to-default", "k=v"}, reset},
          {{"T", "--set-to-default", "--file", "s.ini"}, reset},
          {{"T", "--add-path", "/a", "--set-to-default"}, reset},
          {{"T", "--file", "s.ini", "k=v", "--add-path", "/a"}, kFileAndIndividual},
          {{"T", "--del-path", "/a", "--file", "s.ini"},
           "syntax: The --file and --del-path options cannot be enabled simultaneously"},
          {{"T", "--del-path", "/a", "--add-exclusion", "b", "k=v"},
           "syntax: The individual and --add-exclusion options cannot be enabled simultaneously"},
          {{"T", "--file", "s.ini", "k=v", "--bogus"}, "syntax: Unknown argument: '--bogus'"},
      });
}

TEST(SetSettingsParserTest, InvalidTaskTextIsBadCastAndLeavesNothingBehind) {
  // The returned text belongs to the C library and may be overwritten by the next call, so it is
  // copied into a string.
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  // The byte in the task text is invalid in UTF-8, so the test needs a locale with that encoding.
  // If the system lacks it, the test stops before anything has been changed.
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  ActionEnvironment env;
  // The byte 0xff cannot occur in UTF-8. The failed conversion is not one of the errors that
  // ParseOutcome turns into text, so the exception arrives here.
  EXPECT_THROW(ParseOutcome<clsid::SetSettings>(env, {"\xff", "k=v"}, DescribeSettings), std::bad_cast);
  EXPECT_EQ(env.allocator.LiveBlocks(), 0);
  // The locale applies to the whole process, so it must be put back for the tests that follow. The
  // checks above do not end the test when they fail, so this line is still reached.
  std::setlocale(LC_ALL, saved.c_str());
}

}  // namespace
}  // namespace vesk::control
