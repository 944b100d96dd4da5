// What the grant-role and revoke-role actions hold: a user name and a role text, both as typed. The
// role text is turned into its bit only when the action runs.
#pragma once

#include <string>

#include "quon/base/interfaces.h"
#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class RoleAssignment {
 public:
  void SetUser(const std::string& user) { user_ = user; }
  void SetRole(const std::string& role) { role_ = role; }

  const std::string& GetUser() const { return user_; }
  const std::string& GetRole() const { return role_; }

 private:
  std::string user_;
  std::string role_;
};

// The action A with the user name stored first, then the role text.
template <class A>
quon::objptr_t<IAction> MakeRoleAction(quon::IServiceLocator* locator, const std::string& user,
                                       const std::string& role) {
  return MakeConfiguredAction<A>(locator, [&](A& action) {
    action.SetUser(user);
    action.SetRole(role);
  });
}

enum class RoleChange { Grant, Revoke };

// Exec of both actions: the user manager first, then the role's bit, then the service's call. A missing
// user throws UserNotFoundException, a revoke the service prohibits RevokeProhibitedException (both
// with the user name), any other failure CheckResultFailedException with the service's code.
CommandResult ChangeRole(quon::ITracer* tracer, quon::IServiceLocator* remote,
                         const RoleAssignment& assignment, RoleChange change);

}  // namespace vesk::remote_actions
