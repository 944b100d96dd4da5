// Role check and injected results of the service's calls.
#include "platform/service/call_gate.h"

#include <grp.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/service/operation_table.h"
#include "quon/result/codes.h"
#include "vesk_common/tools/local_users.h"
#include "vesk_common/types/task_names.h"

namespace service {

namespace {

constexpr std::chrono::seconds kGroupIdsKeptFor{1};

std::optional<gid_t> GroupId(const std::string& name) {
  std::vector<char> buffer(16384);
  for (;;) {
    group entry{};
    group* found = nullptr;
    const int error = getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found);
    if (error == ERANGE && buffer.size() < (std::size_t{1} << 24)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0 || found == nullptr) return std::nullopt;
    return found->gr_gid;
  }
}

// The ids of the role groups, in the order of vesk::RoleGroupName; a missing group holds nobody.
struct RoleGroupIds {
  std::optional<gid_t> admin;
  std::optional<gid_t> user;
  std::optional<gid_t> audit;
  std::optional<gid_t> noVelt;
};

RoleGroupIds ReadRoleGroupIds() {
  return {GroupId(vesk::RoleGroupName::Admin), GroupId(vesk::RoleGroupName::User),
          GroupId(vesk::RoleGroupName::Audit), GroupId(vesk::RoleGroupName::NoVelt)};
}

// A burst of calls reads the group database once, not once a call: every lookup costs the service
// memory it does not give back at once, and a client could make any number of calls.
RoleGroupIds CurrentRoleGroupIds() {
  static std::mutex mutex;
  static RoleGroupIds kept;
  static std::optional<std::chrono::steady_clock::time_point> read;
  const auto now = std::chrono::steady_clock::now();
  std::lock_guard lock(mutex);
  if (!read || now - *read >= kGroupIdsKeptFor) {
    kept = ReadRoleGroupIds();
    read = now;
  }
  return kept;
}

bool Holds(const remoting::PeerCredentials& caller, const std::optional<gid_t>& group) {
  if (!group) return false;
  return caller.gid == *group ||
         std::find(caller.groups.begin(), caller.groups.end(), *group) != caller.groups.end();
}

bool HasKeyedInjection(const Scenario& scenario, const std::string& operation) {
  return std::any_of(scenario.results.begin(), scenario.results.end(), [&](const InjectedResult& injected) {
    return injected.operation == operation && !injected.task.empty();
  });
}

// The names a line may give the call: its key and, of a task, the task's name and id.
std::vector<std::string> NamesOfCall(const ServiceOperation& operation, remoting::WireReader& arguments,
                                     const TaskNames& taskNames) {
  std::string key = operation.readKey(arguments);
  if (operation.keyNamesTask && taskNames) return taskNames(key);
  return {std::move(key)};
}

std::optional<result_t> InjectedForCall(const Scenario& scenario, const ServiceOperation& operation,
                                        remoting::WireReader& arguments, const TaskNames& taskNames) {
  std::vector<std::string> names;
  try {
    names = NamesOfCall(operation, arguments, taskNames);
  } catch (...) {
    // Arguments that cannot be read fail the call as the real object reads them.
    return std::nullopt;
  }
  return scenario.Injected(operation.name, names);
}

}  // namespace

std::uint32_t RolesOfCaller(const remoting::PeerCredentials& caller) {
  const RoleGroupIds groups = CurrentRoleGroupIds();
  if (Holds(caller, groups.noVelt)) return 0;
  std::uint32_t roles = 0;
  if (Holds(caller, groups.admin)) roles |= vesk::tools::kRoleAdministrator;
  if (Holds(caller, groups.user)) roles |= vesk::tools::kRoleUser;
  if (Holds(caller, groups.audit)) roles |= vesk::tools::kRoleAuditor;
  if (roles == 0) roles = caller.uid == 0 ? vesk::tools::kRoleAdministrator : vesk::tools::kRoleUser;
  return roles;
}

remoting::CallGate MakeCallGate(const Scenario& scenario, RoleLookup roles, TaskNames taskNames) {
  return [&scenario, roles = std::move(roles), taskNames = std::move(taskNames)](
             quon::iid_t iid, std::uint32_t slot, const remoting::PeerCredentials& caller,
             remoting::WireReader& arguments) -> std::optional<result_t> {
    const ServiceOperation* operation = FindServiceOperation(iid, slot);
    const std::uint32_t allowed = operation ? operation->allowedRoles : kChangeRoles;
    if ((roles(caller) & allowed) == 0) return quon::errAccessDenied;
    if (!operation) return std::nullopt;
    if (const auto injected = scenario.Injected(operation->name, {})) return injected;
    if (!operation->readKey || !HasKeyedInjection(scenario, operation->name)) return std::nullopt;
    return InjectedForCall(scenario, *operation, arguments, taskNames);
  };
}

}  // namespace service
