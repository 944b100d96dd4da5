// Scenario of the system-tool stand-ins: parsing, matching and the journal's quoting.
#include "platform/tools/scenario.h"

#include <charconv>

namespace tools {
namespace {

bool IsPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::string_view("_./:=@%+,-").find(c) != std::string_view::npos;
}

std::string Quote(const std::string& word) {
  bool plain = !word.empty();
  for (char c : word) plain = plain && IsPlain(c);
  if (plain) return word;
  std::string quoted = "'";
  for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

int ParseCount(std::string_view text, size_t lineNumber) {
  int value = 0;
  const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || rest != text.data() + text.size() || value < 0)
    throw ScenarioError("line " + std::to_string(lineNumber) + ": not a number: " + std::string(text));
  return value;
}

// Applies one body line ("exit 3", "stdout text", ...) to the rule it belongs to.
void ApplyBodyLine(Rule& rule, std::string_view line, size_t lineNumber) {
  const size_t blank = line.find(' ');
  const std::string_view key = line.substr(0, blank);
  const std::string_view value =
      blank == std::string_view::npos ? std::string_view{} : line.substr(blank + 1);
  if (key == "exit") {
    rule.exitCode = ParseCount(value, lineNumber);
  } else if (key == "stdout") {
    rule.out.append(value).append("\n");
  } else if (key == "stderr") {
    rule.err.append(value).append("\n");
  } else if (key == "times") {
    rule.times = ParseCount(value, lineNumber);
  } else {
    throw ScenarioError("line " + std::to_string(lineNumber) + ": unknown line: " + std::string(line));
  }
}

}  // namespace

std::vector<std::string> SplitWords(std::string_view line) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    if (line[i] == ' ' || line[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      if (line[i] != '\'') {
        word += line[i++];
        continue;
      }
      const size_t close = line.find('\'', i + 1);
      if (close == std::string_view::npos) throw ScenarioError("unclosed quote in: " + std::string(line));
      word.append(line.substr(i + 1, close - i - 1));
      i = close + 1;
      // '\'' inside a quoted word is an escaped apostrophe.
      if (line.substr(i, 1) == "\\" && line.substr(i + 1, 1) == "'") {
        word += '\'';
        i += 2;
      }
    }
    words.push_back(std::move(word));
  }
  return words;
}

std::string JournalLine(const std::vector<std::string>& call) {
  std::string line;
  for (const std::string& word : call) {
    if (!line.empty()) line += ' ';
    line += Quote(word);
  }
  return line;
}

std::vector<Rule> ParseScenario(std::string_view text) {
  std::vector<Rule> rules;
  size_t lineNumber = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      rules.emplace_back();
      rules.back().pattern = SplitWords(line.substr(1, line.size() - 2));
      if (rules.back().pattern.empty())
        throw ScenarioError("line " + std::to_string(lineNumber) + ": a rule names no tool");
    } else if (rules.empty()) {
      throw ScenarioError("line " + std::to_string(lineNumber) + ": text before the first rule");
    } else {
      ApplyBodyLine(rules.back(), line, lineNumber);
    }
  }
  return rules;
}

bool Matches(const Rule& rule, const std::vector<std::string>& call) {
  const std::vector<std::string>& pattern = rule.pattern;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == "**" && i + 1 == pattern.size()) return true;
    if (i >= call.size() || (pattern[i] != "*" && pattern[i] != call[i])) return false;
  }
  return pattern.size() == call.size();
}

namespace {

const Rule* FirstWithCallsLeft(const std::vector<Rule>& rules, const std::vector<int>& answered,
                               const std::vector<std::string>& call) {
  for (size_t i = 0; i < rules.size(); ++i)
    if (Matches(rules[i], call) && (rules[i].times < 0 || answered[i] < rules[i].times)) return &rules[i];
  return nullptr;
}

}  // namespace

const Rule* ChooseRule(const std::vector<Rule>& rules,
                       const std::vector<std::vector<std::string>>& earlierCalls,
                       const std::vector<std::string>& call) {
  std::vector<int> answered(rules.size(), 0);
  for (const auto& earlier : earlierCalls)
    if (const Rule* rule = FirstWithCallsLeft(rules, answered, earlier)) ++answered[rule - rules.data()];
  return FirstWithCallsLeft(rules, answered, call);
}

}  // namespace tools
