// Parser of --grant-role: a role word and a user name, neither examined here (the action converts the role).
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "remote_actions/grant_role.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GrantRole>::Parse() const {
  if (argc != 2) ThrowSyntaxError(msg::WrongArgumentsNumber);
  const char* role = argv[0];
  const char* user = argv[1];
  return remote_actions::MakeGrantRoleAction(GetServiceLocator(), user, role);
}

}  // namespace vesk::control
