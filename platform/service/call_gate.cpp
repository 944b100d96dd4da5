// Role check and injected results of the service's calls.
#include "platform/service/call_gate.h"

#include <string>

#include "platform/service/operation_table.h"
#include "quon/result/codes.h"
#include "vesk_common/tools/local_users.h"
#include "vesk_common/tools/users.h"
#include "vesk_common/types/task_names.h"

namespace service {

std::uint32_t RolesOfAccount(std::uint32_t uid) {
    vesk::tools::RoleGroupMembers members;
    members.admin = vesk::tools::GetGroupMembers(vesk::RoleGroupName::Admin);
    members.user = vesk::tools::GetGroupMembers(vesk::RoleGroupName::User);
    members.audit = vesk::tools::GetGroupMembers(vesk::RoleGroupName::Audit);
    members.noVelt = vesk::tools::GetGroupMembers(vesk::RoleGroupName::NoVelt);
    std::string name;
    // An account without a name can be a member of no group; its uid alone decides.
    if (QUON_FAILED(vesk::tools::GetUserName(uid, name))) name.clear();
    return vesk::tools::GetUserRoles(name, uid, members);
}

remoting::CallGate MakeCallGate(const Scenario& scenario, RoleLookup roles) {
    return [&scenario, roles = std::move(roles)](quon::iid_t iid, std::uint32_t slot,
                                                 const remoting::PeerCredentials& caller) -> std::optional<result_t> {
        const ServiceOperation* operation = FindServiceOperation(iid, slot);
        const std::uint32_t allowed = operation ? operation->allowedRoles : kChangeRoles;
        if ((roles(caller.uid) & allowed) == 0) return quon::errAccessDenied;
        if (operation) return scenario.Injected(operation->name, {});
        return std::nullopt;
    };
}

}  // namespace service
