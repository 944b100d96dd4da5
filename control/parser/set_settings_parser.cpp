// Parser of --set-settings: a task identifier, then key=value changes, --file <file>, scan path and
// exclusion edits and the switches --set-to-default, --accept and --json; every option by exact name.
#include <functional>
#include <map>
#include <string>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/settings_words.h"
#include "remote_actions/set_settings.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/arguments.h"

namespace vesk::control {

namespace {

// Stands for the key=value words in the conflict messages.
constexpr const char* kIndividual = "individual";

struct SetSettingsWords {
  std::string file;
  settings::SettingsChangeList changes;
  remote_actions::ScanSettingsSubActions subActions;
  bool resetToDefault = false;
  bool accept = false;
  bool json = false;
};

using ValueHandlers = std::map<std::string, std::function<void(const std::string&)>>;

ValueHandlers MakeValueHandlers(SetSettingsWords& words) {
  ValueHandlers handlers;
  handlers["--file"] = [&words](const std::string& value) {
    if (!words.file.empty()) ThrowOptionIsAlreadySet("--file");
    words.file = value;
  };
  for (const char* option : {"--add-path", "--del-path", "--add-exclusion", "--del-exclusion"}) {
    handlers[option] = [&words, option](const std::string& value) {
      words.subActions.emplace(option, value);
    };
  }
  return handlers;
}

// The switches, tested in this order; each may be given once.
bool TakeSwitch(const std::string& word, SetSettingsWords& words) {
  const std::pair<const char*, bool*> switches[] = {
      {"--set-to-default", &words.resetToDefault}, {"--accept", &words.accept}, {"--json", &words.json}};
  for (const auto& [option, on] : switches) {
    if (word != option) continue;
    if (*on) ThrowOptionIsAlreadySet(option);
    *on = true;
    return true;
  }
  return false;
}

void TakeValueOption(int argc, const char** argv, int& index, const std::string& word,
                     const ValueHandlers& handlers) {
  const auto handler = handlers.find(word);
  if (handler == handlers.end()) ThrowUnknownArgument(word);
  std::string value;
  if (!tools::GetNextArgValue(argc, argv, index, value)) ThrowMissingValue(word.c_str());
  handler->second(value);
}

SetSettingsWords ScanSetSettingsWords(int argc, const char** argv) {
  SetSettingsWords words;
  const ValueHandlers handlers = MakeValueHandlers(words);
  for (int index = 1; index < argc; ++index) {
    const std::string word = argv[index];
    if (!IsOptionWord(word.c_str())) {
      AppendKeyValue(word, words.changes);
    } else if (!TakeSwitch(word, words)) {
      TakeValueOption(argc, argv, index, word, handlers);
    }
  }
  return words;
}

// Reset excludes every change; otherwise at most one kind of change: file, key=value words or edits.
void CheckCombination(const SetSettingsWords& words) {
  const bool file = !words.file.empty();
  const bool changes = !words.changes.Empty();
  const bool edits = !words.subActions.empty();
  if (words.resetToDefault) {
    if (file || changes || edits) ThrowSyntaxError(msg::CannotResetAndSetSimultaneously);
    return;
  }
  if (file && changes) ThrowCannotSetSimultaneously("--file", kIndividual);
  // The first entry has the smallest option name, whatever the order on the command line.
  if (file && edits) ThrowCannotSetSimultaneously("--file", words.subActions.begin()->first);
  if (changes && edits) ThrowCannotSetSimultaneously(kIndividual, words.subActions.begin()->first);
}

}  // namespace

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::SetSettings>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::SetSettings);
  CheckWordCount();
  const char* task = argv[0];
  CheckTaskIdentifier(task);
  SetSettingsWords words = ScanSetSettingsWords(argc, argv);
  CheckCombination(words);
  return remote_actions::MakeSetSettingsAction(GetServiceLocator(), task, words.file, words.resetToDefault,
                                               words.accept, words.json, words.changes, words.subActions);
}

}  // namespace vesk::control
