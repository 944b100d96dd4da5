// Scenario rules of the tool stand-ins: parsing, matching, answer limits and the journal's quoting.
#include "platform/tools/scenario.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools {
namespace {

using Call = std::vector<std::string>;

TEST(ToolScenario, ParsesRuleBodies) {
  const std::vector<Rule> rules = ParseScenario(
      "# comment\n\n[groupadd -rf **]\r\nexit 10\nstderr cannot lock\nstderr twice\nstdout\ntimes 1\n");
  ASSERT_EQ(rules.size(), 1u);
  EXPECT_EQ(rules[0].pattern, (Call{"groupadd", "-rf", "**"}));
  EXPECT_EQ(rules[0].exitCode, 10);
  EXPECT_EQ(rules[0].err, "cannot lock\ntwice\n");
  EXPECT_EQ(rules[0].out, "\n");
  EXPECT_EQ(rules[0].times, 1);
}

TEST(ToolScenario, RejectsMalformedScenarios) {
  for (const char* text :
       {"exit 1\n", "[]\n", "[dpkg]\nexit one\n", "[dpkg]\nexit -1\n", "[dpkg]\nlouder\n", "[dpkg 'open]\n"})
    EXPECT_THROW(ParseScenario(text), ScenarioError) << text;
}

TEST(ToolScenario, MatchesWordsAndWildcards) {
  const struct {
    const char* header;
    Call call;
    bool matches;
  } cases[] = {
      {"[systemctl start velt]", {"systemctl", "start", "velt"}, true},
      {"[systemctl start velt]", {"systemctl", "start", "velt", "now"}, false},
      {"[systemctl start velt]", {"systemctl", "start"}, false},
      {"[systemctl * velt]", {"systemctl", "stop", "velt"}, true},
      {"[systemctl * velt]", {"systemctl", "velt"}, false},
      {"[dpkg **]", {"dpkg"}, true},
      {"[dpkg **]", {"dpkg", "-P", "a", "b"}, true},
      {"[dpkg **]", {"rpm", "-e"}, false},
      {"[dpkg -P 'a b' '']", {"dpkg", "-P", "a b", ""}, true},
      {"[dpkg -P 'a b']", {"dpkg", "-P", "a", "b"}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Matches(ParseScenario(c.header).front(), c.call), c.matches) << c.header;
}

TEST(ToolScenario, FirstRuleWithCallsLeftAnswers) {
  const std::vector<Rule> rules = ParseScenario("[groupadd **]\nexit 10\ntimes 1\n[groupadd **]\nexit 0\n");
  const Call call = {"groupadd", "-rf", "velt"};
  EXPECT_EQ(ChooseRule(rules, {}, call), &rules[0]);
  EXPECT_EQ(ChooseRule(rules, {call}, call), &rules[1]);
  // A call the limited rule did not answer does not use up its answer.
  EXPECT_EQ(ChooseRule(rules, {{"groupdel", "velt"}}, call), &rules[0]);
  EXPECT_EQ(ChooseRule(rules, {}, {"groupdel", "velt"}), nullptr);
}

TEST(ToolScenario, JournalLinesSplitBackIntoTheCall) {
  const Call calls[] = {{"dpkg", "-P", "zorv package"},
                        {"rpm", "-e", "it's", ""},
                        {"iptables", "-t", "nat"},
                        {"echo", "a'b'c", "$HOME", "tab\there"}};
  for (const Call& call : calls) EXPECT_EQ(SplitWords(JournalLine(call)), call) << JournalLine(call);
  EXPECT_EQ(JournalLine({"dpkg", "-P", "zorv package", "it's"}), "dpkg -P 'zorv package' 'it'\\''s'");
}

}  // namespace
}  // namespace tools
