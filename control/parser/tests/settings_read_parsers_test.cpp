// The settings read, export and import parsers: the action class, file, JSON switch, task and setting
// names handed to the action, or the error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/parser/tests/parse_outcome.h"
#include "remote_actions/export_settings.h"
#include "remote_actions/export_settings_json.h"
#include "remote_actions/get_app_settings.h"
#include "remote_actions/get_container_settings.h"
#include "remote_actions/get_net_settings.h"
#include "remote_actions/get_schedule.h"
#include "remote_actions/get_settings.h"
#include "remote_actions/get_settings_json.h"
#include "remote_actions/import_settings.h"
#include "remote_actions/import_settings_json.h"

namespace vesk::control {
namespace {

using namespace testing;
using namespace remote_actions;

// Runs word lists through the settings parsers and compares each result with one line of text.
// ExpectOutcomes takes Describe and a table whose rows pair the words with the expected line.
// Describe finds the concrete class of the action and builds the line from its getters, with Names
// and Json adding the parts that not every action has. A rejected word list is expected as an
// error text instead, such as kWrongCount or a line starting with "syntax:". The last test parses
// in its own environment, because it needs the trace records afterwards.
std::string Names(const SettingsReadAction& action) {
  std::string text = " names=";
  // The brackets keep empty names visible: the words "", "-" and "-x" give [][-][-x], while an
  // empty list leaves " names=" with nothing after it.
  for (const std::string& name : action.GetSettingList()) text += "[" + name + "]";
  return text;
}

// std::to_string turns the bool into an int first, so the text is json=0 or json=1.
std::string Json(bool on) { return " json=" + std::to_string(on); }

std::string Describe(IAction* action) {
  // The file is read through this shared base, so an action that does not derive from it ends
  // here. A null action does too, since dynamic_cast of null gives null.
  const auto* settings = dynamic_cast<SettingsAction*>(action);
  if (!settings) return "unknown action";
  const std::string file = " file=" + settings->GetFile();
  // A dynamic_cast also matches base classes, so each JSON class is tried before its plain
  // counterpart; the reverse order would hide a JSON class that derives from the plain one.
  if (dynamic_cast<ExportSettingsJson*>(action)) return "export-json" + file;
  if (dynamic_cast<ExportSettings*>(action)) return "export" + file;
  if (dynamic_cast<ImportSettingsJson*>(action)) return "import-json" + file;
  if (dynamic_cast<ImportSettings*>(action)) return "import" + file;
  if (auto* a = dynamic_cast<GetAppSettings*>(action)) return "app" + file + Json(a->GetJsonOutput());
  if (auto* a = dynamic_cast<GetContainerSettings*>(action)) {
    return "container" + file + Json(a->GetJsonOutput()) + Names(*a);
  }
  if (auto* a = dynamic_cast<GetNetSettings*>(action))
    return "net" + file + Json(a->GetJsonOutput()) + Names(*a);
  if (auto* a = dynamic_cast<GetSchedule*>(action)) {
    return "schedule " + Utf8(a->GetTask()) + file + Json(a->GetJsonOutput());
  }
  if (auto* a = dynamic_cast<GetSettingsJson*>(action))
    return "settings-json " + Utf8(a->GetTask()) + file + Names(*a);
  if (auto* a = dynamic_cast<GetSettings*>(action))
    return "settings " + Utf8(a->GetTask()) + file + Names(*a);
  return "unknown action";
}

// A beginning of an option stands for the option: "-" fits both --file and --json, and is taken as
// --file with out.ini as its value. The fourth word fails on the count before any option is looked
// at.
TEST(ExportImportSettingsParserTest, ChooseTheJsonActionAndTakeAFileInThreeWordsAtMost) {
  ExpectOutcomes<clsid::ExportSettings>(Describe, {
                                                      {{}, "export file="},
                                                      {{"--json"}, "export-json file="},
                                                      {{"-", "out.ini"}, "export file=out.ini"},
                                                      {{"--file", "a", "--json", "x"}, kWrongCount},
                                                      {{"x"}, "syntax: Unknown argument: 'x'"},
                                                      {{"-x"}, "syntax: Unknown argument: '-x'"},
                                                  });
  // Once --file has its value, "--" can only mean --json, and a second --file is unknown. An
  // option word is not accepted as the file, so "--fil" followed by "--json" lacks a value, and
  // the error spells the option in full.
  ExpectOutcomes<clsid::ImportSettings>(
      Describe, {
                    {{"--file", "a", "--"}, "import-json file=a"},
                    {{"--fi", "a"}, "import file=a"},
                    {{"--file", "a", "--file", "b"}, kWrongCount},
                    {{"--file", "a", "--file"}, "syntax: Unknown argument: '--file'"},
                    {{"--file"}, "syntax: Missing required value for argument --file"},
                    {{"--fil", "--json"}, "syntax: Missing required value for argument --file"},
                });
}

TEST(GetAppContainerNetSettingsParserTest, TakeSettingNamesWhereTheCommandHasThem) {
  // The empty word is a beginning of every option: the first one takes "a" as the file, and the
  // later ones count as --json, whose repetition is no error.
  ExpectOutcomes<clsid::GetAppSettings>(Describe,
                                        {
                                            {{"--fi", "out.txt", "--js"}, "app file=out.txt json=1"},
                                            {{"--", "a", "--"}, "app file=a json=1"},
                                            {{"", "a", "", ""}, "app file=a json=1"},
                                            {{"name"}, "syntax: Unknown argument: 'name'"},
                                            {{"a", "b", "c", "d", "e"}, kWrongCount},
                                        });
  // Where names are allowed, "", "-" and "-x" are names and not shortened options.
  ExpectOutcomes<clsid::GetContainerSettings>(Describe,
                                              {
                                                  {{"x", "--json"}, "container file= json=1 names=[x]"},
                                                  {{"", "-", "-x"}, "container file= json=0 names=[][-][-x]"},
                                              });
  // Four words are the limit, and a repeated name is kept twice. A single dash may start a name,
  // but "--x" is rejected as an unknown option.
  ExpectOutcomes<clsid::GetNetSettings>(Describe,
                                        {
                                            {{"a", "b", "c", "d"}, "net file= json=0 names=[a][b][c][d]"},
                                            {{"a", "a", "--file", "o"}, "net file=o json=0 names=[a][a]"},
                                            {{"a", "b", "c", "d", "e"}, kWrongCount},
                                            {{"-x", "--x"}, "syntax: Unknown argument: '--x'"},
                                        });
}

TEST(GetScheduleAndSettingsParserTest, TakeTheTaskFirst) {
  ExpectOutcomes<clsid::GetSchedule>(
      Describe, {
                    {{"Scan_1", "--json", "--file", "s.ini"}, "schedule Scan_1 file=s.ini json=1"},
                    {{"5"}, "schedule 5 file= json=0"},
                    {{}, kWrongCount},
                    {{"0"}, "task id: Task ID must not start with a zero character"},
                    {{"T", "x"}, "syntax: Unknown argument: 'x'"},
                });
  // The --json switch selects another action class here instead of setting a flag. An empty word
  // after --file is its value, so "a" is still read as a name.
  ExpectOutcomes<clsid::GetSettings>(
      Describe, {
                    {{"T", "x", "y", "--json"}, "settings-json T file= names=[x][y]"},
                    {{"T", "--file", "", "a"}, "settings T file= names=[a]"},
                    {{"T", "a", "b", "c", "d", "e"}, "settings T file= names=[a][b][c][d][e]"},
                    {{}, kWrongCount},
                    {{"12345678901234567890"}, "task id: Task ID is too long"},
                    {{"T", "--file", "a", "--file", "b"}, "syntax: Unknown argument: '--file'"},
                });
}

TEST(SettingsReadParsersTest, TraceTheirSignatureBeforeCheckingTheCount) {
  ActionEnvironment env;
  // Four words exceed the limit of three, so the parse fails, yet the signature must already be in
  // the trace.
  EXPECT_EQ(ParseOutcome<clsid::ExportSettings>(env, {"a", "b", "c", "d"}, Describe), kWrongCount);
  const std::vector<std::string> records = env.tracer.Records();
  // ASSERT stops the test on a wrong size, before records[1] could read past the end. The first
  // record comes from the parser's constructor.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1], ParseSignature(clsid::ExportSettings));
}

}  // namespace
}  // namespace vesk::control
