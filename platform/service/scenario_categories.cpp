// Parsing of the scenario's category statements.
#include "platform/service/scenario_categories.h"

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

#include "platform/service/scenario.h"

namespace service {
namespace {

// Deep enough for any tree a test needs, and well inside what one call may carry.
constexpr int kMaxTreeDepth = 32;

// Throws with the scenario line number in front of the text. Being noreturn, it can end functions
// that return a value, such as Guid and ParseTree, on their error paths without a dummy return.
[[noreturn]] void Fail(int line, const std::string& what) {
  throw ScenarioError("scenario line " + std::to_string(line) + ": " + what);
}

// The words after the statement's first, taken one at a time.
class Words {
 public:
  Words(int line, const std::vector<std::string>& words) : line_(line), words_(words) {}

  int Line() const { return line_; }
  bool AtEnd() const { return next_ == words_.size(); }
  // The returned reference points into the caller's word list, not into this cursor, so it stays
  // valid while later calls move on. A line that ends too early fails here, with `what` naming the
  // missing item.
  const std::string& Next(const std::string& what) {
    if (AtEnd()) Fail(line_, "missing " + what);
    return words_[next_++];
  }
  // What is left, joined by single blanks.
  std::string Rest() {
    std::string joined;
    // Moves the cursor to the end as it joins, so AtEnd holds afterwards and a caller looping over
    // attributes stops.
    for (; !AtEnd(); ++next_) joined += (joined.empty() ? "" : " ") + words_[next_];
    return joined;
  }

 private:
  int line_;
  // Held by reference: the list must outlive this object and stay unchanged while it is read.
  const std::vector<std::string>& words_;
  std::size_t next_ = 0;
};

// Base 0 lets the prefix choose the radix: 0x10 gives 16, 10 gives 10 and 010 gives 8. errno is
// cleared first because strtoull sets it on failure but does not reset it on success.
std::uint32_t Number(int line, const std::string& word) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long number = std::strtoull(word.c_str(), &end, 0);
  // strtoull takes a minus sign and wraps the value, so a leading '-' is refused by hand. An empty
  // word needs its own test too, since it would convert to 0 with `end` on the terminator. The
  // range check makes the cast below lossless.
  if (word.empty() || word[0] == '-' || *end != '\0' || errno != 0 || number > UINT32_MAX)
    Fail(line, "bad number '" + word + "'");
  return static_cast<std::uint32_t>(number);
}

quon::guid_t Guid(int line, const std::string& word) {
  try {
    // The constructor's runtime_error carries no scenario line, so it is replaced by a
    // ScenarioError that does.
    return quon::guid_t(word);
  } catch (const std::runtime_error&) {
    Fail(line, "bad GUID '" + word + "'");
  }
}

std::array<std::uint32_t, 4> VersionNumbers(int line, const std::string& word) {
  std::array<std::uint32_t, 4> numbers{};
  std::size_t start = 0;
  for (std::size_t index = 0; index < numbers.size(); ++index) {
    const std::size_t dot = word.find('.', start);
    // A dot must be missing exactly at the last part. "1.2.3" fails at index 2, where no dot is
    // left, and "1.2.3.4.5" at index 3, where one still is. An empty part, as in "1..2.3", passes
    // here but is refused by Number.
    if ((dot == std::string::npos) != (index == numbers.size() - 1))
      Fail(line, "a version is MAJOR.MINOR.BUILD.REVISION, got '" + word + "'");
    numbers[index] = Number(line, word.substr(start, dot == std::string::npos ? dot : dot - start));
    // After the last part `dot` is npos and this wraps to 0, which is harmless because the loop
    // ends there.
    start = dot + 1;
  }
  return numbers;
}

std::string OptionalText(const std::string& word) { return word == "-" ? std::string() : word; }

// Recursive descent over the prefix form. All levels share one cursor, so each call consumes
// exactly its own subtree and the next starts behind it. For "and property 0 0 Mozilla removable
// 1" the outer call takes "and", the first inner call "property 0 0 Mozilla", the second
// "removable 1".
ScenarioConditionNode ParseTree(Words& words, int depth) {
  // Checked before a word is read, so a long run of "and" cannot recurse once per word without
  // bound. The root is depth 1, so 31 nested "and" levels with leaves at depth 32 are still
  // accepted.
  if (depth > kMaxTreeDepth)
    Fail(words.Line(), "condition nested deeper than " + std::to_string(kMaxTreeDepth) + " levels");
  using Kind = ScenarioConditionNode::Kind;
  const int line = words.Line();
  const std::string& head = words.Next("condition");
  ScenarioConditionNode node;
  if (head == "and") {
    node.kind = Kind::Conjunction;
    // The left side must be parsed completely before the right one, as only that tells where the
    // right one starts.
    node.sides.push_back(ParseTree(words, depth + 1));
    node.sides.push_back(ParseTree(words, depth + 1));
  } else if (head == "category") {
    node.kind = Kind::Category;
    node.category = Guid(line, words.Next("GUID of the category"));
  } else if (head == "removable") {
    node.kind = Kind::RemovableDrive;
    node.number = Number(line, words.Next("removable drive flag"));
  } else if (head == "property" || head == "version") {
    node.kind = head == "property" ? Kind::Property : Kind::Version;
    node.number = Number(line, words.Next(head + " property"));
    node.operation = Number(line, words.Next(head + " operator"));
    if (node.kind == Kind::Property) {
      node.text = words.Next("property value");
    } else {
      node.version = VersionNumbers(line, words.Next("version numbers"));
      node.text = OptionalText(words.Next("version text"));
      node.raw = OptionalText(words.Next("raw version text"));
    }
  } else {
    Fail(line, "unknown condition '" + head + "'");
  }
  return node;
}

ScenarioCondition ParseCondition(int line, const std::vector<std::string>& rest) {
  Words words(line, rest);
  ScenarioCondition condition;
  condition.tree = ParseTree(words, 1);
  if (words.AtEnd()) return condition;
  const std::string& word = words.Next("text");
  // rfind with position 0 is a prefix test. Any other word here means the tree was already
  // complete, for instance a third side after "and".
  if (word.rfind("text=", 0) != 0) Fail(line, "unexpected '" + word + "' after the condition");
  const std::string more = words.Rest();
  // The text was split at blanks with the rest of the line, so it is put together again:
  // "text=Web", "browsers" becomes "Web browsers". Runs of blanks are not preserved.
  condition.text = word.substr(5) + (more.empty() ? "" : " " + more);
  return condition;
}

// The pointer leads into the vector and is valid only until a category is added to it.
ScenarioCategory* FindCategory(std::vector<ScenarioCategory>& categories, const quon::guid_t& id) {
  for (ScenarioCategory& category : categories)
    if (category.id == id) return &category;
  return nullptr;
}

ScenarioCategory ParseCategory(int line, const std::string& id, const std::vector<std::string>& rest) {
  ScenarioCategory category;
  category.id = Guid(line, id);
  Words words(line, rest);
  while (!words.AtEnd()) {
    const std::string& word = words.Next("attribute");
    if (word.rfind("name=", 0) == 0) {
      category.name = word.substr(5);
    } else if (word.rfind("description=", 0) == 0) {
      // The description swallows the remaining words, so name= has to come before it; a later one
      // would become part of the description and leave the name empty.
      const std::string more = words.Rest();
      category.description = word.substr(12) + (more.empty() ? "" : " " + more);
    } else {
      Fail(line, "unknown category attribute '" + word + "'");
    }
  }
  if (category.name.empty()) Fail(line, "category without a name");
  return category;
}

}  // namespace

bool ParseCategoryStatement(int line, const std::string& key, const std::string& value,
                            const std::vector<std::string>& rest, std::vector<ScenarioCategory>& categories) {
  if (key == "category") {
    ScenarioCategory category = ParseCategory(line, value, rest);
    // Identifiers stay unique, so an include or exclude line can belong to one category only.
    if (FindCategory(categories, category.id)) Fail(line, "category " + value + " named twice");
    categories.push_back(std::move(category));
    return true;
  }
  if (key != "category-include" && key != "category-exclude") return false;
  ScenarioCategory* owner = FindCategory(categories, Guid(line, value));
  // Conditions attach only to categories already read. Parsing the condition below does not touch
  // `categories`, so `owner` stays valid until the push.
  if (!owner) Fail(line, key + " of category " + value + ", which no earlier line names");
  (key == "category-include" ? owner->include : owner->exclude).push_back(ParseCondition(line, rest));
  return true;
}

}  // namespace service
