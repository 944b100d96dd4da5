// Parser of --get-container-settings: setting names, --file <file> and --json, in at most four words.
#include <utility>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/settings_words.h"
#include "remote_actions/get_container_settings.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetContainerSettings>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::GetContainerSettings);
  CheckWordCount();
  ReadWords words = ScanReadWords(argc, argv, 0, ReadScheme::WithNames);
  return remote_actions::MakeGetContainerSettingsAction(GetServiceLocator(), words.file,
                                                        std::move(words.names), words.json);
}

}  // namespace vesk::control
