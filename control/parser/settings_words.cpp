// The word scans shared by the settings parsers.
#include "control/parser/settings_words.h"

#include "control/parser/parser_helpers.h"
#include "localization/message_format.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/arguments.h"

namespace vesk::control {

namespace {

// A word that may name the file; the value word follows it.
bool TakeFile(int argc, const char** argv, int& index, const std::string& word, std::string& file) {
  // A non-empty `file` is the mark that a file is named, and from then on file words are left to
  // the caller's other options. The bare "--" begins both "--file" and "--json", so it asks for a
  // file first and means JSON once the file is known.
  if (!file.empty() || !IsBeginningOf(word, "--file")) return false;
  // `index` goes by reference so that the caller's loop resumes after the value word. The error
  // names the full option even when an abbreviation was typed.
  if (!tools::GetNextArgValue(argc, argv, index, file)) ThrowMissingValue("--file");
  return true;
}

void TakeChangeOption(const std::string& word, ChangeOptions options, ChangeWords& words) {
  if (options == ChangeOptions::Abbreviated) {
    if (!IsBeginningOf(word, "--json")) ThrowUnknownArgument(word);
    words.json = true;
  } else if (word == "--accept-hvn") {
    // A second "--accept-hvn" is refused, while a repeated "--json" just sets the same flag again.
    if (words.acceptHvn) ThrowOptionIsAlreadySet("--accept-hvn");
    words.acceptHvn = true;
  } else if (word == "--json") {
    words.json = true;
  } else {
    ThrowUnknownArgument(word);
  }
}

}  // namespace

ChangeWords ScanChangeWords(int argc, const char** argv, int first, ChangeOptions options) {
  ChangeWords words;
  for (int index = first; index < argc; ++index) {
    const std::string word = argv[index];
    if (!IsOptionWord(word.c_str())) {
      // The split throws on a word that is no key=value pair, which ends the whole scan.
      AppendKeyValue(word, words.changes);
    } else if (!TakeFile(argc, argv, index, word, words.file)) {
      TakeChangeOption(word, options, words);
    }
  }
  return words;
}

void AppendKeyValue(const std::string& word, settings::SettingsChangeList& changes) {
  std::string key;
  std::string value;
  tools::SplitKeyValue(word, key, value);
  changes.Append(key, value);
}

void ThrowCannotSetSimultaneously(const std::string& first, const std::string& second) {
  throw remote_actions::InvalidSyntaxException(
      FormatMessage(msg::CannotSetSimultaneously2, 0, first, second));
}

ReadWords ScanReadWords(int argc, const char** argv, int first, ReadScheme scheme) {
  ReadWords words;
  for (int index = first; index < argc; ++index) {
    const std::string word = argv[index];
    if (scheme == ReadScheme::WithNames && !IsOptionWord(word.c_str())) {
      words.names.push_back(word);
      continue;
    }
    // The empty word passes on as an option, since it begins any text: the words "", "a", "" give
    // file "a" and then JSON.
    if (scheme == ReadScheme::Plain && !word.empty() && word.front() != '-') ThrowUnknownArgument(word);
    if (TakeFile(argc, argv, index, word, words.file)) continue;
    if (!IsBeginningOf(word, "--json")) ThrowUnknownArgument(word);
    words.json = true;
  }
  return words;
}

}  // namespace vesk::control
