// Splits a filter text into words, quoted values, comparison symbols and parentheses.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace platform::filter_parser {

struct FilterToken {
  enum class Kind { Word, Quoted, Symbol, Open, Close, End };

  Kind kind;
  // A quoted value without its quotes and escapes.
  std::string text;
  // Character position, counted from 1; the End token stands one past the last character.
  std::size_t position;
};

// The last token is always End. Throws FilterSyntaxError for an unknown symbol, a bad escape or an
// unterminated quoted value.
std::vector<FilterToken> SplitFilterText(const std::string& text);

}  // namespace platform::filter_parser
