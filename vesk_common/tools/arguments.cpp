// Command-line words: option values, key=value splitting and setting key components.
#include "vesk_common/tools/arguments.h"

#include <string_view>

namespace vesk::tools {

namespace {

// The white space of the classic "C" locale, whatever the process locale is.
constexpr std::string_view kWhiteSpace = " \t\n\v\f\r";

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kWhiteSpace);
  // Empty or blank text ends here, so the search from the back always finds a character.
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kWhiteSpace);
  return std::string(text.substr(first, last - first + 1));
}

bool IsOptionWord(std::string_view word) { return word.size() >= 2 && word[0] == '-' && word[1] == '-'; }

}  // namespace

bool GetNextArgValue(int argc, const char* const* argv, int& index, std::string& value) {
  // The index moves even when the result is false, so it then rests on the option word or past the
  // end; `value` stays untouched in both cases.
  ++index;
  if (index >= argc) return false;
  std::string word = argv[index] ? argv[index] : "";
  if (IsOptionWord(word)) return false;
  value = std::move(word);
  return true;
}

void SplitKeyValue(const std::string& text, std::string& key, std::string& value) {
  const auto equals = text.find('=');
  if (equals == std::string::npos || equals == 0) throw InvalidKeyValueException(text);
  const std::string_view whole(text);
  key = Trimmed(whole.substr(0, equals));
  // Later '=' signs belong to the value: "a = b=c" gives "a" and "b=c".
  value = Trimmed(whole.substr(equals + 1));
}

std::string GetLastKeyComponent(const std::string& key) {
  const auto dot = key.rfind('.');
  // "a.b.c" gives "c"; a key ending in a dot gives an empty text.
  return dot == std::string::npos ? key : key.substr(dot + 1);
}

}  // namespace vesk::tools
