// Parser of --set-container-settings: key=value changes, --file <file> and --json, both abbreviable.
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/settings_words.h"
#include "remote_actions/set_container_settings.h"

namespace vesk::control {

// Scans the words into one ChangeWords and builds the action from its file, changes and JSON
// switch, after the signature trace.
template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::SetContainerSettings>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::SetContainerSettings);
  // Scanning starts at word 0 because no task identifier comes before the changes.
  ChangeWords words = ScanChangeWords(argc, argv, 0, ChangeOptions::Abbreviated);
  return remote_actions::MakeSetContainerSettingsAction(GetServiceLocator(), words.file, words.changes,
                                                        words.json);
}

}  // namespace vesk::control
