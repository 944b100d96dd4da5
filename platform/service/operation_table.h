// The operations velt-starter serves, by interface and slot, as the interfaces' wire declarations name
// them: the name a scenario file gives them, the roles that may call them and how a call is told apart
// from others of the operation. An interface is served once its declaration is listed in the table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/remoting/wire.h"
#include "quon/base/interfaces.h"
#include "vesk_common/tools/local_users.h"

namespace service {

// The text a call is known by, read from its leading arguments.
using CallKeyReader = std::string (*)(remoting::WireReader& arguments);

struct ServiceOperation {
  quon::iid_t iid = 0;
  std::uint32_t slot = 0;
  std::string name;                 // "TaskManager.Start"
  std::uint32_t allowedRoles = 0;   // role bits of vesk::tools (kRoleAdministrator, ...)
  CallKeyReader readKey = nullptr;  // null: every call of the operation is alike
  bool keyNamesTask = false;        // the key is a task as typed, by name or by id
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
