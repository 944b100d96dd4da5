// The grant-role action and its builder.
#include "remote_actions/grant_role.h"

namespace vesk::remote_actions {

CommandResult GrantRole::Exec(quon::IServiceLocator* remote) {
  return ChangeRole(GetTracer(), remote, *this, RoleChange::Grant);
}

quon::objptr_t<IAction> MakeGrantRoleAction(quon::IServiceLocator* locator, const std::string& user,
                                            const std::string& role) {
  return MakeRoleAction<GrantRole>(locator, user, role);
}

}  // namespace vesk::remote_actions
