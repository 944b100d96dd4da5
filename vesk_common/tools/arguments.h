// Command-line words: the value after an option, key=value arguments and dotted setting keys.
#pragma once

#include <exception>
#include <string>

namespace vesk::tools {

// A word that is not of the form key=value; what() is the word itself.
class InvalidKeyValueException : public std::exception {
 public:
  explicit InvalidKeyValueException(std::string text) : text_(std::move(text)) {}
  const char* what() const noexcept override { return text_.c_str(); }

 private:
  std::string text_;
};

// Advances `index` and takes argv[index] as `value` unless the words are used up or the word is an
// option ("--" and more). A single '-' and an empty word are values.
bool GetNextArgValue(int argc, const char* const* argv, int& index, std::string& value);

// Splits at the first '=' and trims both sides; throws InvalidKeyValueException when there is no '='
// or the word starts with one.
void SplitKeyValue(const std::string& text, std::string& key, std::string& value);

// The part after the last '.', or the whole key when it has none.
std::string GetLastKeyComponent(const std::string& key);

}  // namespace vesk::tools
