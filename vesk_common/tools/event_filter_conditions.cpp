// The comparison table behind event filter conditions.
#include "vesk_common/tools/event_filter_conditions.h"

#include <cctype>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "quon/encoding/conversions.h"
#include "vesk_common/tools/event_text_values.h"
#include "vesk_common/tools/unsigned_text.h"

namespace vesk::tools {
namespace {

using Comparison = bool (*)(const std::string& left, const std::string& right);
using OperatorTable = std::unordered_map<std::string, Comparison>;

// Negative when left orders before right: numerically when both are numbers, otherwise as bytes.
int Order(const std::string& left, const std::string& right) {
  // Both sides must be numbers for a numeric result: "10" orders after "9", but before "9a", where
  // the bytes decide.
  const auto leftNumber = ParseUnsignedText<std::uint64_t>(left);
  const auto rightNumber = ParseUnsignedText<std::uint64_t>(right);
  if (leftNumber && rightNumber) {
    return *leftNumber < *rightNumber ? -1 : (*leftNumber > *rightNumber ? 1 : 0);
  }
  // std::string compares through char_traits<char>, which orders bytes as unsigned.
  return left.compare(right);
}

// Only a '%' at either end is a wildcard; one in the middle stands for itself.
bool Like(const std::string& left, const std::string& pattern) {
  // Short patterns go first: front() needs a character, and for a lone "%" the same character
  // would count as both ends. An empty pattern matches just an empty text.
  if (pattern.size() <= 1) return pattern == "%" || left == pattern;
  const std::string_view text = left;
  const std::string_view body = pattern;
  const bool leading = pattern.front() == '%';
  const bool trailing = pattern.back() == '%';
  // "%err%" finds "err" anywhere; "%%" leaves an empty body, which is found in every text.
  if (leading && trailing) return text.find(body.substr(1, body.size() - 2)) != std::string_view::npos;
  if (leading) return text.ends_with(body.substr(1));
  if (trailing) return text.starts_with(body.substr(0, body.size() - 1));
  return left == pattern;
}

// Treats the left text as a list separated by ':' and compares whole elements: "a:bc:d" contains
// "bc" but not "b". An empty right text matches an empty element, as in "a::b".
bool ContainsElement(const std::string& left, const std::string& right) {
  std::string_view rest = left;
  for (;;) {
    const auto separator = rest.find(':');
    // For the last element the separator is npos, and substr then takes all that remains.
    if (rest.substr(0, separator) == right) return true;
    if (separator == std::string_view::npos) return false;
    rest.remove_prefix(separator + 1);
  }
}

const OperatorTable& EventFilterOperators() {
  // Built once, on the first call. The keys are in lower case, so callers must pass the operator
  // through LowerCase before the lookup.
  static const OperatorTable table{
      {"==", [](const std::string& l, const std::string& r) { return l == r; }},
      {"!=", [](const std::string& l, const std::string& r) { return l != r; }},
      {">", [](const std::string& l, const std::string& r) { return Order(l, r) > 0; }},
      {">=", [](const std::string& l, const std::string& r) { return l == r || Order(l, r) > 0; }},
      {"<", [](const std::string& l, const std::string& r) { return Order(l, r) < 0; }},
      {"<=", [](const std::string& l, const std::string& r) { return l == r || Order(l, r) < 0; }},
      {"like", &Like},
      {"contains", &ContainsElement},
  };
  return table;
}

std::string LowerCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

bool MatchFilterCondition(const QueryCondition& condition, const std::string& value) {
  const auto& operators = EventFilterOperators();
  const auto found = operators.find(LowerCase(quon::ConvertUtf16ToUtf8(condition.operation)));
  if (found == operators.end()) return false;
  // The event's value is the left operand, so ">" asks whether the event's value is the greater
  // one. The condition's value is turned into text after the operator is known, so an unknown
  // operator gives false before that conversion can throw.
  return found->second(value, VariantToString(condition.value));
}

std::optional<bool> MatchFilterText(const std::string& operation, const std::string& value,
                                    const std::string& conditionText) {
  const auto& operators = EventFilterOperators();
  const auto found = operators.find(LowerCase(operation));
  // An empty optional keeps an unknown operator apart from a comparison that came out false.
  if (found == operators.end()) return std::nullopt;
  return found->second(value, conditionText);
}

}  // namespace vesk::tools
