// Parser of --set-net-settings: key=value changes, --file <file> and --json, both abbreviable.
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/settings_words.h"
#include "remote_actions/set_net_settings.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::SetNetSettings>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::SetNetSettings);
  ChangeWords words = ScanChangeWords(argc, argv, 0, ChangeOptions::Abbreviated);
  return remote_actions::MakeSetNetSettingsAction(GetServiceLocator(), words.file, words.changes, words.json);
}

}  // namespace vesk::control
