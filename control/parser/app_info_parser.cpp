// Parser of --app-info: no word, or one beginning of "--json" (even "-" or the empty word).
#include "control/parser/json_switch.h"
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/app_info.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::AppInfo>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::AppInfo);
  CheckWordCount();
  return remote_actions::MakeAppInfoAction(GetServiceLocator(),
                                           TakeJsonSwitch(argc, argv, JsonWord::Beginning));
}

}  // namespace vesk::control
