// The grant-role action and its builder; the role's conversion and the service call are still to come.
#include "remote_actions/grant_role.h"

namespace vesk::remote_actions {

GrantRole::GrantRole(quon::IServiceLocator* locator)
    : PendingAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::GrantRole::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeGrantRoleAction(quon::IServiceLocator* locator, const std::string& user,
                                            const std::string& role) {
  return MakeRoleAction<GrantRole>(locator, user, role);
}

}  // namespace vesk::remote_actions
