// The filter text's tokens. Positions count characters, not bytes, so that a fault after a
// non-ASCII value is still shown where the user sees it.
#include "platform/app_core/filter_parser/filter_tokens.h"

#include <string_view>

#include "platform/app_core/filter_parser/filter_syntax.h"

namespace platform::filter_parser {

namespace {

using Kind = FilterToken::Kind;

constexpr std::string_view kSymbolCharacters = "=!<>";
constexpr std::string_view kSymbols[] = {"==", "!=", ">=", ">", "<=", "<"};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsSymbolCharacter(char c) { return kSymbolCharacters.find(c) != std::string_view::npos; }
bool EndsWord(char c) { return IsBlank(c) || IsSymbolCharacter(c) || c == '(' || c == ')' || c == '"'; }

class Splitter {
 public:
  explicit Splitter(const std::string& text) : text_(text) {}

  std::vector<FilterToken> Split() {
    std::vector<FilterToken> tokens;
    for (SkipBlanks(); index_ < text_.size(); SkipBlanks()) tokens.push_back(Next());
    tokens.push_back({Kind::End, {}, position_});
    return tokens;
  }

 private:
  FilterToken Next() {
    const char c = text_[index_];
    if (c == '(' || c == ')') {
      const FilterToken token{c == '(' ? Kind::Open : Kind::Close, std::string(1, c), position_};
      Advance();
      return token;
    }
    if (c == '"') return Quoted();
    if (IsSymbolCharacter(c)) return Symbol();
    return Word();
  }

  FilterToken Quoted() {
    const std::size_t start = position_;
    std::string value;
    Advance();
    while (index_ < text_.size() && text_[index_] != '"') {
      if (text_[index_] == '\\')
        value += Escaped();
      else
        value += Advance();
    }
    if (index_ == text_.size()) throw SyntaxErrorAt("unterminated quoted value", start);
    Advance();
    return {Kind::Quoted, std::move(value), start};
  }

  char Escaped() {
    const std::size_t start = position_;
    Advance();
    if (index_ == text_.size()) throw SyntaxErrorAt("unterminated quoted value", start);
    const char c = text_[index_];
    if (c != '"' && c != '\\') {
      throw SyntaxErrorAt("unknown escape '\\" + std::string(1, c) + "' in a quoted value", start);
    }
    return Advance();
  }

  FilterToken Symbol() {
    const std::size_t start = position_;
    std::string symbol;
    while (index_ < text_.size() && IsSymbolCharacter(text_[index_])) symbol += Advance();
    for (std::string_view known : kSymbols) {
      if (symbol == known) return {Kind::Symbol, std::move(symbol), start};
    }
    throw SyntaxErrorAt("unknown operation '" + symbol + "'", start);
  }

  FilterToken Word() {
    const std::size_t start = position_;
    std::string word;
    while (index_ < text_.size() && !EndsWord(text_[index_])) word += Advance();
    return {Kind::Word, std::move(word), start};
  }

  void SkipBlanks() {
    while (index_ < text_.size() && IsBlank(text_[index_])) Advance();
  }

  // UTF-8 continuation bytes belong to the character before them.
  char Advance() {
    const char c = text_[index_++];
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++position_;
    return c;
  }

  const std::string& text_;
  std::size_t index_ = 0;
  std::size_t position_ = 1;
};

}  // namespace

std::vector<FilterToken> SplitFilterText(const std::string& text) { return Splitter(text).Split(); }

}  // namespace platform::filter_parser
