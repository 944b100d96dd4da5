// Role check and injected results of the service's calls.
#include "platform/service/call_gate.h"

#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/service/operation_table.h"
#include "quon/result/codes.h"
#include "vesk_common/tools/local_users.h"
#include "vesk_common/tools/users.h"
#include "vesk_common/types/task_names.h"

namespace service {

namespace {

std::uint32_t ReadRolesOfAccount(std::uint32_t uid) {
  const vesk::tools::RoleGroupMembers members = vesk::tools::ReadRoleGroups();
  std::string name;
  // An account without a name can be a member of no group; its uid alone decides.
  if (QUON_FAILED(vesk::tools::GetUserName(uid, name))) name.clear();
  return vesk::tools::GetUserRoles(name, uid, members);
}

constexpr std::chrono::seconds kRolesKeptFor{1};
constexpr std::size_t kRolesKeptAtMost = 1024;

struct KeptRoles {
  std::uint32_t roles = 0;
  std::chrono::steady_clock::time_point read;
};

}  // namespace

// A burst of calls reads the account databases once, not once a call: every lookup costs the service
// memory it does not give back at once, and a client could make any number of calls.
std::uint32_t RolesOfAccount(std::uint32_t uid) {
  static std::mutex mutex;
  static std::unordered_map<std::uint32_t, KeptRoles> kept;
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex);
  const auto found = kept.find(uid);
  if (found != kept.end() && now - found->second.read < kRolesKeptFor) return found->second.roles;
  if (kept.size() >= kRolesKeptAtMost) kept.clear();
  const std::uint32_t roles = ReadRolesOfAccount(uid);
  kept[uid] = KeptRoles{roles, now};
  return roles;
}

remoting::CallGate MakeCallGate(const Scenario& scenario, RoleLookup roles) {
  return [&scenario, roles = std::move(roles)](
             quon::iid_t iid, std::uint32_t slot,
             const remoting::PeerCredentials& caller) -> std::optional<result_t> {
    const ServiceOperation* operation = FindServiceOperation(iid, slot);
    const std::uint32_t allowed = operation ? operation->allowedRoles : kChangeRoles;
    if ((roles(caller.uid) & allowed) == 0) return quon::errAccessDenied;
    if (operation) return scenario.Injected(operation->name, {});
    return std::nullopt;
  };
}

}  // namespace service
