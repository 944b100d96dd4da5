// The owner of a process, asked from the framework's process manager.
#pragma once

#include <cstdint>
#include <optional>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "vesk_common/tools/users.h"

namespace vesk::tools {

// The user that owns process `pid`. The interface failures come back unchanged (each traced at level
// 300); 0x8000004b when the owner's user id names no user.
result_t GetProcessInformation(quon::IServiceLocator* locator, std::uint32_t pid, UserIdentity& identity);

// The same, empty on failure.
std::optional<UserIdentity> GetProcessInformation(quon::IServiceLocator* locator, std::uint32_t pid);

}  // namespace vesk::tools
