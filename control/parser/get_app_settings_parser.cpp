// Parser of --get-app-settings: --file <file> and --json, both abbreviable, in at most four words.
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/settings_words.h"
#include "remote_actions/get_app_settings.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetAppSettings>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::GetAppSettings);
  CheckWordCount();
  const ReadWords words = ScanReadWords(argc, argv, 0, ReadScheme::Plain);
  return remote_actions::MakeGetAppSettingsAction(GetServiceLocator(), words.file.c_str(), words.json);
}

}  // namespace vesk::control
