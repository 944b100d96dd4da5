// Parser of --grant-role: a role word and a user name, neither examined here (the action converts the role).
#include "control/parser/parsers.h"
#include "remote_actions/grant_role.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GrantRole>::Parse() const {
  const char* role = argv[0];
  const char* user = argv[1];
  return remote_actions::MakeGrantRoleAction(GetServiceLocator(), user, role);
}

}  // namespace vesk::control
