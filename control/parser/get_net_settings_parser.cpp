// Parser of --get-net-settings: setting names, --file <file> and --json, in at most four words.
#include <utility>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/settings_words.h"
#include "remote_actions/get_net_settings.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetNetSettings>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::GetNetSettings);
  if (argc > 4) ThrowSyntaxError(msg::WrongArgumentsNumber);
  ReadWords words = ScanReadWords(argc, argv, 0, ReadScheme::WithNames);
  return remote_actions::MakeGetNetSettingsAction(GetServiceLocator(), words.file, std::move(words.names),
                                                  words.json);
}

}  // namespace vesk::control
