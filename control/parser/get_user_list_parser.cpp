// Parser of --get-user-list: the command takes no word.
#include "control/parser/parsers.h"
#include "remote_actions/get_user_list.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetUserList>::Parse() const {
  return remote_actions::MakeGetUserListAction(GetServiceLocator());
}

}  // namespace vesk::control
