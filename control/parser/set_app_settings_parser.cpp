// Parser of --set-app-settings: key=value changes, --file <file> and the exact switches --accept-hvn and
// --json.
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/settings_words.h"
#include "remote_actions/set_app_settings.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::SetAppSettings>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::SetAppSettings);
  ChangeWords words = ScanChangeWords(argc, argv, 0, ChangeOptions::AppSettings);
  return remote_actions::MakeSetAppSettingsAction(GetServiceLocator(), words.file, words.acceptHvn,
                                                  words.changes, words.json);
}

}  // namespace vesk::control
