// Local users and their roles as the role groups give them, changed through the system's group tool.
#include "platform/service/user_manager.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <exception>
#include <optional>
#include <string_view>

#include "platform/remoting/endpoint.h"
#include "quon/result/codes.h"
#include "vesk_common/tools/account_lookup.h"
#include "vesk_common/tools/secure_spawn.h"
#include "vesk_common/types/task_names.h"

namespace service {
namespace {

constexpr const char* kGroupTool = "gpasswd";
constexpr std::size_t kLongestAccountName = 256;

bool IsNameCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
         c == '-';
}

bool IsSingleRole(std::uint32_t role) {
  return role == vesk::tools::kRoleAdministrator || role == vesk::tools::kRoleUser ||
         role == vesk::tools::kRoleAuditor;
}

std::optional<std::uint32_t> UidOfAccount(const std::string& name) {
  std::optional<std::uint32_t> uid;
  vesk::tools::LookUpAccount<passwd>(
      [&name](passwd* entry, char* buffer, std::size_t size, passwd** found) {
        return getpwnam_r(name.c_str(), entry, buffer, size, found);
      },
      [&uid](const passwd& entry) { uid = static_cast<std::uint32_t>(entry.pw_uid); });
  return uid;
}

bool IsRunnableFile(const std::string& path) {
  struct stat status {};
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Only absolute directories of the search path count, so the current directory never supplies it.
std::string FindOnSearchPath(const char* name) {
  const char* variable = std::getenv("PATH");
  std::string_view dirs = variable != nullptr ? variable : "";
  while (!dirs.empty()) {
    const std::size_t colon = dirs.find(':');
    const std::string_view dir = dirs.substr(0, colon);
    dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
    if (dir.empty() || dir.front() != '/') continue;
    std::string candidate = std::string(dir) + "/" + name;
    if (IsRunnableFile(candidate)) return candidate;
  }
  return {};
}

void AddChange(std::vector<GroupChange>& changes, const std::string& user, const std::string& group,
               bool listed, bool wanted) {
  if (listed != wanted) changes.push_back({wanted, user, group});
}

}  // namespace

bool IsAccountName(const std::string& name) {
  if (name.empty() || name.size() > kLongestAccountName || name.front() == '-') return false;
  const std::size_t end = name.back() == '$' ? name.size() - 1 : name.size();
  if (end == 0) return false;
  for (std::size_t index = 0; index < end; ++index)
    if (!IsNameCharacter(name[index])) return false;
  return true;
}

std::vector<GroupChange> MembershipChanges(const std::string& user,
                                           const vesk::tools::RoleGroupMembers& members,
                                           std::uint32_t roles) {
  using namespace vesk::tools;
  std::vector<GroupChange> changes;
  AddChange(changes, user, vesk::RoleGroupName::Admin, members.admin.count(user) != 0,
            (roles & kRoleAdministrator) != 0);
  AddChange(changes, user, vesk::RoleGroupName::User, members.user.count(user) != 0,
            (roles & kRoleUser) != 0);
  AddChange(changes, user, vesk::RoleGroupName::Audit, members.audit.count(user) != 0,
            (roles & kRoleAuditor) != 0);
  const std::uint32_t named = roles & (kRoleAdministrator | kRoleUser | kRoleAuditor);
  AddChange(changes, user, vesk::RoleGroupName::NoVelt, members.noVelt.count(user) != 0, named == 0);
  return changes;
}

result_t RunGroupTool(const GroupChange& change) {
  const std::string tool = FindOnSearchPath(kGroupTool);
  if (tool.empty()) return quon::errNotSupported;
  const char* const argv[] = {kGroupTool, change.add ? "-a" : "-d", change.user.c_str(), change.group.c_str(),
                              nullptr};
  return vesk::tools::SecureSpawn(tool.c_str(), argv);
}

result_t UserManager::GetUserList(vesk::UserList& users) {
  try {
    vesk::tools::GetLocalUsers(users, vesk::tools::ReadUidMin());
    return quon::sOk;
  } catch (const std::bad_alloc&) {
    return quon::errOutOfMemory;
  } catch (...) {
    return quon::errUnknownException;
  }
}

result_t UserManager::GrantRole(const quon::types::string8_t& user, std::uint32_t role,
                                vesk::OptionalUserManagerText&) {
  return ChangeRoles(user, role, true);
}

result_t UserManager::RevokeRole(const quon::types::string8_t& user, std::uint32_t role,
                                 vesk::OptionalUserManagerText&) {
  return ChangeRoles(user, role, false);
}

result_t UserManager::ChangeRoles(const quon::types::string8_t& user, std::uint32_t role, bool grant) {
  try {
    if (!IsSingleRole(role)) return quon::errInvalidArgument;
    const std::string name(user.view());
    // A name the tool could mistake for an option, or that no account can have, names no account.
    if (!IsAccountName(name)) return quon::errNotFound;
    const std::optional<std::uint32_t> uid = UidOfAccount(name);
    if (!uid) return quon::errNotFound;
    const remoting::PeerCredentials* caller = remoting::CurrentCaller();
    if (!grant && role == vesk::tools::kRoleAdministrator && caller != nullptr && caller->uid == *uid)
      return quon::errProhibited;
    std::lock_guard lock(changing_);
    const vesk::tools::RoleGroupMembers members = vesk::tools::ReadRoleGroups();
    const std::uint32_t roles = vesk::tools::GetUserRoles(name, *uid, members);
    for (const GroupChange& change : MembershipChanges(name, members, grant ? roles | role : roles & ~role)) {
      const result_t ran = tool_(change);
      if (QUON_FAILED(ran)) return ran;
    }
    return quon::sOk;
  } catch (const std::bad_alloc&) {
    return quon::errOutOfMemory;
  } catch (...) {
    return quon::errUnknownException;
  }
}

}  // namespace service
