// The revoke-role action: takes a role from a user.
#pragma once

#include <string>

#include "remote_actions/role_assignment.h"

namespace vesk::remote_actions {

class RevokeRole : public PendingAction, public RoleAssignment {
 public:
  explicit RevokeRole(quon::IServiceLocator* locator);
};

// Stores the user name, then the role text.
quon::objptr_t<IAction> MakeRevokeRoleAction(quon::IServiceLocator* locator, const std::string& user,
                                             const std::string& role);

}  // namespace vesk::remote_actions
