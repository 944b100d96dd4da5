// The service's user manager: the local accounts from the system's account database with the roles their
// role group memberships give them, and grants and revokes made by changing those memberships with the
// system's group tool ("gpasswd -a USER GROUP", "gpasswd -d USER GROUP"), found on the service's own
// search path.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "quon/object/object.h"
#include "vesk_common/interfaces/user_manager.h"
#include "vesk_common/tools/local_users.h"

namespace service {

// One run of the group tool: add (or remove) `user` to (or from) `group`.
struct GroupChange {
  bool add = false;
  std::string user;
  std::string group;

  bool operator==(const GroupChange& other) const {
    return add == other.add && user == other.user && group == other.group;
  }
};

// The membership changes after which `user`'s role groups give exactly `roles`: each role group lists
// the user when its bit is set, and "novelt" lists the user when no bit is set (without any group the
// user would fall back to a default role).
std::vector<GroupChange> MembershipChanges(const std::string& user,
                                           const vesk::tools::RoleGroupMembers& members, std::uint32_t roles);

// A name that can be handed to the group tool as one argument: letters, digits, '.', '_' and '-', not
// first, and an optional closing '$'.
bool IsAccountName(const std::string& name);

// Runs the tool for one change; 0 when it exited with status 0.
using GroupTool = std::function<result_t(const GroupChange& change)>;

// The system's tool, started without a shell and with the names as separate arguments.
result_t RunGroupTool(const GroupChange& change);

class UserManager final : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IVeskUserManager> {
 public:
  explicit UserManager(GroupTool tool = RunGroupTool) : tool_(std::move(tool)) {}

  result_t GetUserList(vesk::UserList& users) override;
  // 0x8000004c for a name that is no account; 0x80000046 for anything but one role bit.
  result_t GrantRole(const quon::types::string8_t& user, std::uint32_t role,
                     vesk::OptionalUserManagerText& detail) override;
  // As GrantRole; 0x80000066 when a caller would take the administrator role from their own account.
  result_t RevokeRole(const quon::types::string8_t& user, std::uint32_t role,
                      vesk::OptionalUserManagerText& detail) override;

 private:
  result_t ChangeRoles(const quon::types::string8_t& user, std::uint32_t role, bool grant);

  GroupTool tool_;
  // One change of memberships at a time, so two changes never work from the same old lists.
  std::mutex changing_;
};

}  // namespace service
