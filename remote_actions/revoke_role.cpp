// The revoke-role action and its builder.
#include "remote_actions/revoke_role.h"

namespace vesk::remote_actions {

CommandResult RevokeRole::Exec(quon::IServiceLocator* remote) {
  return ChangeRole(GetTracer(), remote, *this, RoleChange::Revoke);
}

quon::objptr_t<IAction> MakeRevokeRoleAction(quon::IServiceLocator* locator, const std::string& user,
                                             const std::string& role) {
  return MakeRoleAction<RevokeRole>(locator, user, role);
}

}  // namespace vesk::remote_actions
