// Local accounts with the product roles their group memberships grant, the current user's identity and
// the lowest user id of ordinary accounts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>

#include "quon/base/result.h"
#include "quon/containers/vector.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/user_records.h"
#include "vesk_common/tools/users.h"

namespace vesk::tools {

inline constexpr std::uint32_t kRoleAdministrator = 1;
inline constexpr std::uint32_t kRoleUser = 2;
inline constexpr std::uint32_t kRoleAuditor = 4;

inline constexpr const char* kLoginDefsFile = "/etc/login.defs";
inline constexpr std::uint64_t kDefaultUidMin = 1000;

// The member lists of the role groups, in the order of vesk::RoleGroupName.
struct RoleGroupMembers {
  std::unordered_set<std::string> admin;
  std::unordered_set<std::string> user;
  std::unordered_set<std::string> audit;
  std::unordered_set<std::string> noVelt;
};

// GetUserIdentity for the real user id of the process.
result_t GetCurrentUserIdentity(UserIdentity& identity) noexcept;
std::optional<UserIdentity> GetCurrentUserIdentity();

// UID_MIN of the login definitions; 1000 when the file or a valid entry is missing.
std::uint64_t ReadUidMin(const char* loginDefsFile = kLoginDefsFile) noexcept;

// The group's listed members (primary-group users who are not listed are not in it); empty for a
// missing group or any lookup failure.
std::unordered_set<std::string> GetGroupMembers(const std::string& groupName);

// The member lists of the four role groups, read now.
RoleGroupMembers ReadRoleGroups();

// Listed in "novelt": no role. Without any role group: administrator for root, user for anyone else.
std::uint32_t GetUserRoles(const std::string& userName, std::uint32_t uid, const RoleGroupMembers& members);

// Replaces `users` with the accounts of the database, root always and the others from `minUid` on.
void GetLocalUsers(quon::types::vector_t<UserInfo>& users, std::uint64_t minUid);

}  // namespace vesk::tools
