// Parser of --get-categories: no word, or exactly "--json".
#include "control/parser/json_switch.h"
#include "control/parser/parsers.h"
#include "remote_actions/get_categories.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetCategories>::Parse() const {
  return remote_actions::MakeGetCategoriesAction(GetServiceLocator(),
                                                 TakeJsonSwitch(argc, argv, JsonWord::Exact));
}

}  // namespace vesk::control
