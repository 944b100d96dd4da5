// Parser of --revoke-role: a role word and a user name, neither examined here (the action converts the role).
#include "control/parser/parsers.h"
#include "remote_actions/revoke_role.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::RevokeRole>::Parse() const {
  const char* role = argv[0];
  const char* user = argv[1];
  return remote_actions::MakeRevokeRoleAction(GetServiceLocator(), user, role);
}

}  // namespace vesk::control
