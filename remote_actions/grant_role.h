// The grant-role action: gives a user a role.
#pragma once

#include <string>

#include "remote_actions/role_assignment.h"

namespace vesk::remote_actions {

class GrantRole : public PlainAction, public RoleAssignment {
 public:
  explicit GrantRole(quon::IServiceLocator* locator) : PlainAction(locator) {}

  // Empty text and code 0 on success.
  CommandResult Exec(quon::IServiceLocator* remote) override;
};

// Stores the user name, then the role text.
quon::objptr_t<IAction> MakeGrantRoleAction(quon::IServiceLocator* locator, const std::string& user,
                                            const std::string& role);

}  // namespace vesk::remote_actions
