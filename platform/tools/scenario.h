// Scenario of the system-tool stand-ins: rules that say how a tool answers a given command line.
//
//   # systemctl answers every unit query, groupadd fails once
//   [systemctl show -p FragmentPath *]
//   stdout FragmentPath=/lib/systemd/system/multi-user.target
//   [groupadd -rf **]
//   exit 10
//   stderr groupadd: cannot lock /etc/group
//   times 1
//
// A header names the tool and its arguments: `*` stands for any one argument, `**` as the last word
// for any remaining ones; words are written as in the journal (single quotes around special text).
// The first rule that matches and has calls left answers; without one the tool exits 0 silently.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct Rule {
  std::vector<std::string> pattern;
  int exitCode = 0;
  std::string out;
  std::string err;
  int times = -1;  // calls it answers; -1 for no limit
};

struct ScenarioError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::vector<Rule> ParseScenario(std::string_view text);

bool Matches(const Rule& rule, const std::vector<std::string>& call);

// The rule that answers `call`, or null. The earlier calls are replayed first, so a rule's `times`
// count only the calls it answered itself.
const Rule* ChooseRule(const std::vector<Rule>& rules,
                       const std::vector<std::vector<std::string>>& earlierCalls,
                       const std::vector<std::string>& call);

// One command line as a journal line: words joined by blanks, each quoted only when it must be.
std::string JournalLine(const std::vector<std::string>& call);

// The reverse of JournalLine; throws ScenarioError on an unclosed quote.
std::vector<std::string> SplitWords(std::string_view line);

}  // namespace tools
