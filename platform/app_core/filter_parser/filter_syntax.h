// The filter language read as data: conditions on named fields joined by "and" / "or", groups in
// parentheses and an order clause, checked against one field vocabulary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app_core/filter_parser/field_vocabulary.h"

namespace platform::filter_parser {

// The text names the fault and the character position, counted from 1, where it was found.
class FilterSyntaxError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ParsedCondition {
  std::string fieldName;
  std::string operation;
  std::string value;
  std::size_t valuePosition = 0;
  std::uint64_t groupMark = 0;
  std::string conjunction;

  bool operator==(const ParsedCondition&) const = default;
};

struct ParsedFilter {
  std::vector<ParsedCondition> conditions;
  std::string order;

  bool operator==(const ParsedFilter&) const = default;
};

// Throws FilterSyntaxError for a text the language does not accept.
ParsedFilter ParseFilterText(const std::string& text, const FieldVocabulary& vocabulary);

// "<what> at position <n>", the form of every refusal.
FilterSyntaxError SyntaxErrorAt(const std::string& what, std::size_t position);

}  // namespace platform::filter_parser
