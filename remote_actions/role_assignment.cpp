// Granting and revoking one role of a user through the service's user manager.
#include "remote_actions/role_assignment.h"

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/roles.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/user_manager.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/role_assignment";

}  // namespace

CommandResult ChangeRole(quon::ITracer* tracer, quon::IServiceLocator* remote,
                         const RoleAssignment& assignment, RoleChange change) {
  TraceSignature(tracer, "Exec");
  const quon::objptr_t<IVeskUserManager> manager = GetServiceInterface<IVeskUserManager>(
      remote, {kSource, __LINE__}, "Cannot get IVeskUserManager interface");
  const std::uint32_t role = ParseRole(assignment.GetRole());
  const quon::types::string8_t user(assignment.GetUser());
  OptionalUserManagerText detail;
  const result_t result = change == RoleChange::Grant ? manager->GrantRole(user, role, detail)
                                                      : manager->RevokeRole(user, role, detail);
  if (!QUON_FAILED(result)) return {};
  if (result == quon::errNotFound) throw UserNotFoundException(assignment.GetUser());
  if (change == RoleChange::Revoke && result == quon::errProhibited)
    throw RevokeProhibitedException(assignment.GetUser());
  throw quon::CheckResultFailedException(kSource, __LINE__, result);
}

}  // namespace vesk::remote_actions
