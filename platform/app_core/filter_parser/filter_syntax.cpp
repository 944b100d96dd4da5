// The grammar of the filter language. A filter is terms joined by one word, "and" or "or"; a term is
// a condition or a parenthesised group of conditions joined by one word. Groups do not nest and are
// joined with "and" only, because a group mark and a conjunction per condition can say no more.
#include "platform/app_core/filter_parser/filter_syntax.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "platform/app_core/filter_parser/filter_tokens.h"

namespace platform::filter_parser {

namespace {

using Kind = FilterToken::Kind;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Only a bare word can be a keyword, so a quoted "and" stays a value. The word to compare with
// must be given in lower case.
bool IsWord(const FilterToken& token, std::string_view word) {
  return token.kind == Kind::Word && Lower(token.text) == word;
}

bool IsJoiner(const FilterToken& token) { return IsWord(token, "and") || IsWord(token, "or"); }

// These two match part of a text, so their value stays as typed and is not looked up as a name.
bool TakesNamedValues(const std::string& operation) { return operation != "like" && operation != "contains"; }

// A recursive descent parser for one use: Parse reads the tokens left to right and moves its
// result out at the end. Each condition carries the mark of its level, 0 outside parentheses and
// 1, 2 and so on for the groups, and gets its conjunction once that level has been read. For "a =
// 1 and (b = 2 or c = 3)" the marks are 0, 1, 1 and the conjunctions AND, OR, OR.
class Grammar {
 public:
  Grammar(std::vector<FilterToken> tokens, const FieldVocabulary& vocabulary)
      : tokens_(std::move(tokens)), vocabulary_(vocabulary) {}

  ParsedFilter Parse() {
    // Both parts are optional: an empty text gives no conditions, and a filter may consist of the
    // order alone.
    if (Peek().kind != Kind::End && !IsWord(Peek(), "order")) Expression();
    if (IsWord(Peek(), "order")) {
      Order();
      if (Peek().kind != Kind::End) throw SyntaxErrorAt("expected the end of the filter", Peek().position);
    } else if (Peek().kind == Kind::Close) {
      throw SyntaxErrorAt("unexpected ')'", Peek().position);
    } else if (Peek().kind != Kind::End) {
      throw SyntaxErrorAt("expected 'and', 'or' or the end of the filter", Peek().position);
    }
    return std::move(filter_);
  }

 private:
  void Expression() {
    std::optional<std::string> joiner;
    bool hasGroup = Term();
    while (IsJoiner(Peek())) {
      // The token list is not changed while parsing, so references to tokens stay valid after
      // later calls of Take.
      const FilterToken& word = Take();
      Join(joiner, word);
      const bool group = Peek().kind == Kind::Open;
      // Both sides count: "(a = 1) or b = 2" is refused for the group before the word, "a = 1 or
      // (b = 2)" for the one after it.
      if (*joiner == "OR" && (hasGroup || group)) {
        throw SyntaxErrorAt("a parenthesised group can only be joined with 'and'", word.position);
      }
      // Term must stand on the left; the other way round, the short circuit would skip reading the
      // term once a group had been seen.
      hasGroup = Term() || hasGroup;
    }
    SetConjunction(0, joiner);
  }

  // True when the term was a group.
  bool Term() {
    if (Peek().kind != Kind::Open) {
      Condition(0);
      return false;
    }
    Group();
    return true;
  }

  void Group() {
    const FilterToken& open = Take();
    // Counting up first keeps 0 free for conditions outside groups.
    const std::uint64_t mark = ++groups_;
    std::optional<std::string> joiner;
    Condition(mark);
    while (IsJoiner(Peek())) {
      Join(joiner, Take());
      Condition(mark);
    }
    // The end is tested separately so that the error points at the unclosed parenthesis and not at
    // the end of the text.
    if (Peek().kind == Kind::End) throw SyntaxErrorAt("missing ')' for '('", open.position);
    if (Peek().kind != Kind::Close) throw SyntaxErrorAt("expected 'and', 'or' or ')'", Peek().position);
    Take();
    SetConjunction(mark, joiner);
  }

  void Condition(std::uint64_t mark) {
    // Term sends an outer parenthesis to Group, so one met here is always inside a group.
    if (Peek().kind == Kind::Open) throw SyntaxErrorAt("parentheses cannot be nested", Peek().position);
    ParsedCondition condition;
    condition.fieldName = Field();
    condition.operation = Operation();
    const FilterToken& value = Value();
    // The field and operation must be set by now, since they decide how the value is converted.
    condition.value = StoredValueOf(condition, value);
    condition.valuePosition = value.position;
    condition.groupMark = mark;
    filter_.conditions.push_back(std::move(condition));
  }

  std::string Field() {
    const FilterToken& token = Peek();
    // A joiner here means a missing condition, as in "a = 1 and or b = 2", and gets this message
    // instead of "unknown field".
    if (token.kind != Kind::Word || IsJoiner(token))
      throw SyntaxErrorAt("expected a field name", token.position);
    std::optional<std::string> name = CanonicalFieldName(vocabulary_, token.text);
    if (!name) throw SyntaxErrorAt("unknown field '" + token.text + "'", token.position);
    Take();
    return std::move(*name);
  }

  std::string Operation() {
    const FilterToken& token = Peek();
    if (token.kind == Kind::Symbol || IsWord(token, "like") || IsWord(token, "contains")) {
      return Lower(Take().text);
    }
    throw SyntaxErrorAt("expected an operation", token.position);
  }

  const FilterToken& Value() {
    const FilterToken& token = Peek();
    if (token.kind != Kind::Word && token.kind != Kind::Quoted) {
      throw SyntaxErrorAt("expected a value", token.position);
    }
    return Take();
  }

  std::string StoredValueOf(const ParsedCondition& condition, const FilterToken& value) const {
    if (!TakesNamedValues(condition.operation)) return value.text;
    std::optional<std::string> stored = StoredValue(vocabulary_, condition.fieldName, value.text);
    if (!stored) {
      throw SyntaxErrorAt("unknown value '" + value.text + "' for " + condition.fieldName, value.position);
    }
    return std::move(*stored);
  }

  void Order() {
    Take();
    if (!IsWord(Peek(), "by")) throw SyntaxErrorAt("expected 'by'", Peek().position);
    Take();
    // The field is written in its canonical spelling: for events, "order by date" gives "Date
    // Asc", ascending being the default.
    std::string order = Field();
    if (IsWord(Peek(), "asc") || IsWord(Peek(), "desc")) {
      order += IsWord(Take(), "asc") ? " Asc" : " Desc";
    } else {
      order += " Asc";
    }
    filter_.order = std::move(order);
  }

  // One level joins all its parts with the same word.
  static void Join(std::optional<std::string>& joiner, const FilterToken& word) {
    std::string upper = word.text;
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // Letter case does not matter, but "a = 1 and b = 2 or c = 3" stops at "or", since no
    // precedence between the two words is defined.
    if (joiner && *joiner != upper) {
      throw SyntaxErrorAt("'" + Lower(word.text) + "' after '" + Lower(*joiner) + "' needs parentheses",
                          word.position);
    }
    joiner = std::move(upper);
  }

  void SetConjunction(std::uint64_t mark, const std::optional<std::string>& joiner) {
    for (ParsedCondition& condition : filter_.conditions) {
      // The mark test leaves other levels alone. A level with a single condition has no joiner and
      // gets AND.
      if (condition.groupMark == mark) condition.conjunction = joiner.value_or("AND");
    }
  }

  const FilterToken& Peek() const { return tokens_[next_]; }
  // Never steps past the last token, so Peek stays in range after any number of calls. Both need
  // at least one token in the list, and the parser expects the last to be of kind End.
  const FilterToken& Take() { return tokens_[next_ < tokens_.size() - 1 ? next_++ : next_]; }

  std::vector<FilterToken> tokens_;
  const FieldVocabulary& vocabulary_;
  std::size_t next_ = 0;
  std::uint64_t groups_ = 0;
  ParsedFilter filter_;
};

}  // namespace

FilterSyntaxError SyntaxErrorAt(const std::string& what, std::size_t position) {
  return FilterSyntaxError(what + " at position " + std::to_string(position));
}

ParsedFilter ParseFilterText(const std::string& text, const FieldVocabulary& vocabulary) {
  // The vocabulary is held by reference and is needed only until Parse returns; the result owns
  // its strings.
  return Grammar(SplitFilterText(text), vocabulary).Parse();
}

}  // namespace platform::filter_parser
