// The revoke-role action: takes a role from a user.
#pragma once

#include <string>

#include "remote_actions/role_assignment.h"

namespace vesk::remote_actions {

class RevokeRole : public PlainAction, public RoleAssignment {
 public:
  explicit RevokeRole(quon::IServiceLocator* locator) : PlainAction(locator) {}

  // Empty text and code 0 on success.
  CommandResult Exec(quon::IServiceLocator* remote) override;
};

// Stores the user name, then the role text.
quon::objptr_t<IAction> MakeRevokeRoleAction(quon::IServiceLocator* locator, const std::string& user,
                                             const std::string& role);

}  // namespace vesk::remote_actions
