// Parser of --get-app-list: no word, or exactly "--json".
#include "control/parser/json_switch.h"
#include "control/parser/parsers.h"
#include "remote_actions/get_app_list.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetAppList>::Parse() const {
  return remote_actions::MakeGetAppListAction(GetServiceLocator(),
                                              TakeJsonSwitch(argc, argv, JsonWord::Exact));
}

}  // namespace vesk::control
