// The account listing goes through setpwent/getpwent, whose cursor is process-wide state of the C
// library; one recursive mutex serialises it. Group and name lookups use the reentrant calls.
#include "vesk_common/tools/local_users.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "vesk_common/tools/account_lookup.h"
#include "vesk_common/types/task_names.h"

namespace vesk::tools {

namespace {

std::recursive_mutex& AccountDatabaseMutex() {
  static std::recursive_mutex mutex;
  return mutex;
}

// The whole word is an unsigned decimal number.
std::optional<std::uint64_t> ParseUid(const std::string& word) {
  std::uint64_t value = 0;
  const char* end = word.data() + word.size();
  const auto [stop, error] = std::from_chars(word.data(), end, value);
  if (word.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

std::optional<std::uint64_t> UidMinOfLine(const std::string& line) {
  if (line.empty() || line.front() == '#') return std::nullopt;
  std::istringstream words(line);
  std::string key;
  std::string value;
  words >> key >> value;
  if (key != "UID_MIN") return std::nullopt;
  return ParseUid(value);
}

// Ends the database walk on every way out of the listing.
class PasswordDatabaseWalk {
 public:
  PasswordDatabaseWalk() : lock_(AccountDatabaseMutex()) { setpwent(); }
  ~PasswordDatabaseWalk() { endpwent(); }
  PasswordDatabaseWalk(const PasswordDatabaseWalk&) = delete;
  PasswordDatabaseWalk& operator=(const PasswordDatabaseWalk&) = delete;

 private:
  std::lock_guard<std::recursive_mutex> lock_;
};

}  // namespace

result_t GetCurrentUserIdentity(UserIdentity& identity) noexcept {
  return GetUserIdentity(static_cast<std::uint32_t>(getuid()), identity);
}

std::optional<UserIdentity> GetCurrentUserIdentity() {
  UserIdentity identity;
  if (QUON_FAILED(GetCurrentUserIdentity(identity))) return std::nullopt;
  return identity;
}

std::uint64_t ReadUidMin(const char* loginDefsFile) noexcept {
  try {
    std::ifstream file(loginDefsFile);
    std::string line;
    while (file && std::getline(file, line)) {
      if (const std::optional<std::uint64_t> uid = UidMinOfLine(line)) return *uid;
    }
  } catch (...) {
    // Whatever goes wrong, the usual default applies.
  }
  return kDefaultUidMin;
}

std::unordered_set<std::string> GetGroupMembers(const std::string& groupName) {
  std::unordered_set<std::string> members;
  LookUpAccount<group>(
      [&groupName](group* entry, char* buffer, std::size_t size, group** found) {
        return getgrnam_r(groupName.c_str(), entry, buffer, size, found);
      },
      [&members](const group& entry) {
        for (char** member = entry.gr_mem; member != nullptr && *member != nullptr; ++member)
          members.emplace(*member);
      });
  return members;
}

RoleGroupMembers ReadRoleGroups() {
  RoleGroupMembers members;
  members.admin = GetGroupMembers(RoleGroupName::Admin);
  members.user = GetGroupMembers(RoleGroupName::User);
  members.audit = GetGroupMembers(RoleGroupName::Audit);
  members.noVelt = GetGroupMembers(RoleGroupName::NoVelt);
  return members;
}

std::uint32_t GetUserRoles(const std::string& userName, std::uint32_t uid, const RoleGroupMembers& members) {
  if (members.noVelt.count(userName) != 0) return 0;
  std::uint32_t roles = 0;
  if (members.admin.count(userName) != 0) roles |= kRoleAdministrator;
  if (members.user.count(userName) != 0) roles |= kRoleUser;
  if (members.audit.count(userName) != 0) roles |= kRoleAuditor;
  if (roles == 0) roles = uid == 0 ? kRoleAdministrator : kRoleUser;
  return roles;
}

void GetLocalUsers(quon::types::vector_t<UserInfo>& users, std::uint64_t minUid) {
  const RoleGroupMembers members = ReadRoleGroups();
  PasswordDatabaseWalk walk;
  users.clear();
  while (const passwd* entry = getpwent()) {
    if (entry->pw_uid != 0 && entry->pw_uid < minUid) continue;
    UserInfo user;
    user.name = quon::types::string8_t(entry->pw_name);
    user.home = quon::types::string8_t(entry->pw_dir);
    user.uid = entry->pw_uid;
    user.gid = entry->pw_gid;
    user.roles = GetUserRoles(entry->pw_name, entry->pw_uid, members);
    users.push_back(std::move(user));
  }
}

}  // namespace vesk::tools
