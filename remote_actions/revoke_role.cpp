// The revoke-role action and its builder; the role's conversion and the service call are still to come.
#include "remote_actions/revoke_role.h"

namespace vesk::remote_actions {

RevokeRole::RevokeRole(quon::IServiceLocator* locator)
    : PendingAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::RevokeRole::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeRevokeRoleAction(quon::IServiceLocator* locator, const std::string& user,
                                             const std::string& role) {
  return MakeRoleAction<RevokeRole>(locator, user, role);
}

}  // namespace vesk::remote_actions
