// The operations velt-starter serves, by interface and slot: the name a scenario file gives them and
// the roles that may call them. A handler that serves a new operation adds its line to the table.
#pragma once

#include <cstdint>
#include <string_view>

#include "quon/base/interfaces.h"
#include "vesk_common/tools/local_users.h"

namespace service {

struct ServiceOperation {
  quon::iid_t iid = 0;
  std::uint32_t slot = 0;
  const char* name = "";           // "TaskManager.Start"
  std::uint32_t allowedRoles = 0;  // role bits of vesk::tools (kRoleAdministrator, ...)
};

// Queries may be made by every role; changes only by administrators.
inline constexpr std::uint32_t kQueryRoles =
    vesk::tools::kRoleAdministrator | vesk::tools::kRoleUser | vesk::tools::kRoleAuditor;
inline constexpr std::uint32_t kChangeRoles = vesk::tools::kRoleAdministrator;

// Null when the table has no line for the slot: such a call is allowed to administrators only.
const ServiceOperation* FindServiceOperation(quon::iid_t iid, std::uint32_t slot);
// True for a name of the table ("TaskManager.Start").
bool IsServiceOperation(std::string_view name);

}  // namespace service
