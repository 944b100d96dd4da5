// Parser of --get-user-list: the command takes no word.
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/get_user_list.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetUserList>::Parse() const {
  if (argc != 0) ThrowSyntaxError(msg::WrongArgumentsNumber);
  return remote_actions::MakeGetUserListAction(GetServiceLocator());
}

}  // namespace vesk::control
