// Parser of --export-settings: --file <file> and --json, both abbreviable, in at most three words; JSON
// selects the JSON export.
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/settings_words.h"
#include "remote_actions/export_settings.h"
#include "remote_actions/export_settings_json.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::ExportSettings>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::ExportSettings);
  CheckWordCount();
  const ReadWords words = ScanReadWords(argc, argv, 0, ReadScheme::Plain);
  if (words.json) return remote_actions::MakeExportSettingsJsonAction(GetServiceLocator(), words.file);
  return remote_actions::MakeExportSettingsAction(GetServiceLocator(), words.file);
}

}  // namespace vesk::control
