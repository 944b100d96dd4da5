// The command table's rows and the lookup of a command by group option and name prefix.
#include "control/command_table.h"

#include <gtest/gtest.h>

#include <string>

#include "control/parser/parser_ids.h"
#include "control/parser/tests/parser_environment.h"
#include "localization/localization.h"
#include "remote_actions/command_exceptions.h"
#include "test_support/golden.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {
namespace {

using testing::ActionEnvironment;
using testing::Words;

// What a lookup ended with: the found row (with the words its parser got), or the error and its text.
struct Outcome {
  std::string kind;
  std::string text;
  CommandEntry found;
  int argc = -1;
  std::string firstWord;
};

Outcome Lookup(Words words) {
  ActionEnvironment env;
  CommandTable table;
  BuildCommandTable(table);
  Outcome outcome;
  try {
    const quon::intrusive_ptr<remote_actions::IParser> parser =
        FindCommandParser(table, &env.locator, words.Count(), words.Vector(), &outcome.found);
    outcome.kind = "parser";
    outcome.argc = parser->argc;
    if (parser->argc > 0) outcome.firstWord = parser->argv[0];
  } catch (const remote_actions::CommandHelpException& e) {
    outcome.kind = "help";
    outcome.text = e.what();
  } catch (const remote_actions::AmbiguousSyntaxException& e) {
    outcome.kind = "ambiguous";
    outcome.text = e.what();
  } catch (const remote_actions::CommandNotSupportedException& e) {
    outcome.kind = "unknown";
    outcome.text = e.what();
  } catch (const remote_actions::InvalidSyntaxException& e) {
    outcome.kind = "syntax";
    outcome.text = e.what();
  }
  return outcome;
}

TEST(CommandTableTest, HasFortyEightRowsWithTwoCharacterGroupsAndCreators) {
  CommandTable table;
  BuildCommandTable(table);
  BuildCommandTable(table);  // built afresh, not appended
  ASSERT_EQ(table.size(), 48u);
  for (const CommandEntry& row : table) {
    EXPECT_EQ(row.group.size(), 2u) << row.name;
    EXPECT_TRUE(row.name.starts_with("--")) << row.name;
    EXPECT_TRUE(row.creator) << row.name;
    EXPECT_NE(row.helpMessage, 0u) << row.name;
  }
  EXPECT_TRUE(IsGroupOption(table, "-T"));
  EXPECT_FALSE(IsGroupOption(table, "-x"));
  EXPECT_FALSE(IsGroupOption(table, "-TT"));
}

// The listings as velt-control prints them, after the heading of their kind and with a line end: the
// golden files are the ones its whole-program tests compare its output with.
TEST(CommandTableTest, HelpAndAmbiguityListingsMatchTheGoldenFiles) {
  const struct {
    Words words;
    const char* kind;
    const char* golden;
  } cases[] = {
      {{}, "help", "help.out"},
      {{"--help"}, "help", "help.out"},
      {{"--help", "--start-task"}, "help", "help.out"},
      {{"--help", "-T"}, "help", "help-T.out"},
      {{"-T", "--help"}, "help", "help-T.out"},
      {{"--help", "-T", "--start-task"}, "help", "help-T.out"},
      {{"-"}, "ambiguous", "ambiguous-all.err"},
      {{"--"}, "ambiguous", "ambiguous-all.err"},
      {{""}, "ambiguous", "ambiguous-all.err"},
      {{"-T"}, "ambiguous", "ambiguous-T.err"},
      {{"--query"}, "ambiguous", "ambiguous-query.err"},
      {{"query"}, "ambiguous", "ambiguous-query.err"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.golden);
    const Outcome outcome = Lookup(c.words);
    ASSERT_EQ(outcome.kind, c.kind);
    const Msg heading = outcome.kind == "help" ? msg::CommandHelp : msg::AmbiguousCommand;
    test_support::ExpectGolden(std::string(GOLDEN_DIRECTORY) + "/" + c.golden,
                               TranslationInnards::Tr(heading, 0) + outcome.text + "\n");
  }
}

TEST(CommandTableTest, ListsEveryCandidateOfAnAmbiguousPrefixOnItsOwnLine) {
  EXPECT_EQ(Lookup({"--get-app"}).text, "\n[-A] --get-app-list \n[-T] --get-app-settings \n");
  EXPECT_EQ(Lookup({"--get-task"}).text,
            "\n[-T] --get-task-list \n[-T] --get-task-state <task id or name>\n");
}

// The lookup counts the words of the rows whose parsers do not trace first; the others count their own.
TEST(CommandTableTest, CountsTheWordsOfARowOnceItsParserIsMade) {
  const struct {
    Words words;
    const char* kind;
  } cases[] = {
      {{"--get-user-list"}, "parser"},
      {{"--get-user-list", "x"}, "syntax"},
      {{"--grant-role", "admin"}, "syntax"},
      {{"--grant-role", "admin", "alice"}, "parser"},
      {{"-H", "--allow-hosts"}, "syntax"},
      {{"--start-task", "1", "-W", "--progress"}, "parser"},
      {{"--start-task", "1", "-W", "--progress", "x"}, "syntax"},
      {{"-T", "--delete-task"}, "syntax"},
      {{"--omsinfo"}, "parser"},      // counted by its parser, after its trace
      {{"--create-task"}, "parser"},  // likewise
      {{"--app-info", "a", "b"}, "parser"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Lookup(c.words);
    EXPECT_EQ(outcome.kind, c.kind) << outcome.found.name << " " << outcome.text;
    if (outcome.kind == std::string("syntax")) {
      EXPECT_EQ(outcome.text, "Incorrect number of arguments");
    }
  }
}

TEST(CommandTableTest, ARefusedCountFollowsTheParserObjectsTraceAndLeavesNothingBehind) {
  ActionEnvironment env;
  CommandTable table;
  BuildCommandTable(table);
  Words words{"--get-user-list", "x"};
  EXPECT_THROW(FindCommandParser(table, &env.locator, words.Count(), words.Vector(), nullptr),
               remote_actions::InvalidSyntaxException);
  ASSERT_FALSE(env.tracer.Records().empty());
  EXPECT_EQ(env.tracer.Records().back(),
            "vesk::control::ParserT<CLSID>::ParserT(quon::IServiceLocator*) [with unsigned int CLSID = " +
                std::to_string(clsid::GetUserList) + "]");
  EXPECT_EQ(env.allocator.LiveBlocks(), 0);
}

TEST(CommandTableTest, ReportsUnknownCommandsWithTheNormalisedName) {
  const struct {
    Words words;
    const char* name;
  } cases[] = {
      {{"help"}, "--help"},
      {{"-x"}, "--x"},
      {{"-T", "-T"}, "--T"},
      {{"-T", "--query"}, "--query"},
      {{"--start-taskx"}, "--start-taskx"},
      {{"Start-task"}, "--Start-task"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Lookup(c.words);
    EXPECT_EQ(outcome.kind, "unknown") << c.name;
    EXPECT_EQ(outcome.text, c.name);
  }
}

TEST(CommandTableTest, FindsTheOneMatchingRowAndHandsItTheFollowingWords) {
  const struct {
    Words words;
    const char* group;
    const char* name;
    int argc;
    const char* firstWord;
  } cases[] = {
      {{"get-task-list"}, "-T", "--get-task-list", 0, ""},
      {{"-get-task-list"}, "-T", "--get-task-list", 0, ""},
      {{"--get-task-l", "--json"}, "-T", "--get-task-list", 1, "--json"},
      {{"-T", "--start-task", "5", "-W"}, "-T", "--start-task", 2, "5"},
      {{"--start-task", "--help"}, "-T", "--start-task", 1, "--help"},
      {{"--create"}, "-T", "--create-task", 0, ""},
      {{"-T", "--res", "5"}, "-T", "--resume-task", 1, "5"},
      {{"suspend-task", "5"}, "-T", "--suspend-task", 1, "5"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Lookup(c.words);
    ASSERT_EQ(outcome.kind, "parser") << c.name << " " << outcome.text;
    EXPECT_EQ(outcome.found.group, c.group);
    EXPECT_EQ(outcome.found.name, c.name);
    EXPECT_FALSE(outcome.found.creator) << "the creator is not copied";
    EXPECT_EQ(outcome.argc, c.argc) << c.name;
    EXPECT_EQ(outcome.firstWord, c.firstWord) << c.name;
  }
}

TEST(CommandTableTest, TheGroupOptionChoosesAmongTheQueryRows) {
  const struct {
    Words words;
    const char* group;
  } cases[] = {
      {{"-F", "--query"}, "-F"},
      {{"-E"}, "-E"},
      {{"-W"}, "-W"},
      {{"-B", "--q"}, "-B"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = Lookup(c.words);
    EXPECT_EQ(outcome.kind, "parser") << c.group << " " << outcome.text;
    EXPECT_EQ(outcome.found.group, c.group);
    EXPECT_EQ(outcome.found.name, "--query");
  }
}

}  // namespace
}  // namespace vesk::control
