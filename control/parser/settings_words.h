// The word scans shared by the settings parsers: key=value changes beside "--file" and switches, and
// the file, JSON switch and setting names of the commands that show, export and import settings.
#pragma once

#include <string>
#include <vector>

#include "vesk_common/types/settings_change_list.h"

namespace vesk::control {

struct ChangeWords {
  std::string file;
  settings::SettingsChangeList changes;
  bool json = false;
  bool acceptHvn = false;
};

// The option words that a change scan knows besides "--file" (always abbreviable, taken while no file
// is named).
enum class ChangeOptions {
  AppSettings,  // "--accept-hvn" once and "--json", both exact
  Abbreviated,  // "--json" or any beginning of it from the bare "--"
};

// Scans from argv[first]: option words as `options` says, every other word a key=value change.
// Throws InvalidSyntaxException, or InvalidKeyValueException for a word that is no key=value pair.
ChangeWords ScanChangeWords(int argc, const char** argv, int first, ChangeOptions options);

// Splits the key=value word and appends it to `changes`.
void AppendKeyValue(const std::string& word, settings::SettingsChangeList& changes);

// InvalidSyntaxException "The <first> and <second> options cannot be enabled simultaneously".
[[noreturn]] void ThrowCannotSetSimultaneously(const std::string& first, const std::string& second);

struct ReadWords {
  std::string file;
  bool json = false;
  std::vector<std::string> names;
};

// How a read scan treats words that are not option words.
enum class ReadScheme {
  Plain,      // the empty word and words beginning with '-' are tried as options; others are unknown
  WithNames,  // every such word is a setting name
};

// Scans from argv[first] for "--file" (taken while no file is named), then "--json", each abbreviable.
ReadWords ScanReadWords(int argc, const char** argv, int first, ReadScheme scheme);

}  // namespace vesk::control
