// Parser of --import-settings: --file <file> and --json, both abbreviable, in at most three words; JSON
// selects the JSON import.
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/settings_words.h"
#include "remote_actions/import_settings.h"
#include "remote_actions/import_settings_json.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::ImportSettings>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::ImportSettings);
  CheckWordCount();
  const ReadWords words = ScanReadWords(argc, argv, 0, ReadScheme::Plain);
  if (words.json) return remote_actions::MakeImportSettingsJsonAction(GetServiceLocator(), words.file);
  return remote_actions::MakeImportSettingsAction(GetServiceLocator(), words.file);
}

}  // namespace vesk::control
