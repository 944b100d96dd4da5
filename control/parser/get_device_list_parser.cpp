// Parser of --get-device-list: no word, or one beginning of "--json" (even "-" or the empty word).
#include "control/parser/json_switch.h"
#include "control/parser/parsers.h"
#include "remote_actions/get_device_list.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetDeviceList>::Parse() const {
  return remote_actions::MakeGetDeviceListAction(GetServiceLocator(),
                                                 TakeJsonSwitch(argc, argv, JsonWord::Beginning));
}

}  // namespace vesk::control
