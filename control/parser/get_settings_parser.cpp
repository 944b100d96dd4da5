// Parser of --get-settings: a task identifier, then setting names, --file <file> and --json; JSON
// selects the JSON action.
#include <string>
#include <utility>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/settings_words.h"
#include "remote_actions/get_settings.h"
#include "remote_actions/get_settings_json.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetSettings>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::GetSettings);
  CheckWordCount();
  const std::string task = argv[0];
  CheckTaskIdentifier(task.c_str());
  ReadWords words = ScanReadWords(argc, argv, 1, ReadScheme::WithNames);
  if (words.json) {
    return remote_actions::MakeGetSettingsJsonAction(GetServiceLocator(), task, words.file,
                                                     std::move(words.names));
  }
  return remote_actions::MakeGetSettingsAction(GetServiceLocator(), task, words.file, std::move(words.names));
}

}  // namespace vesk::control
