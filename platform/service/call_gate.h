// What every call to velt-starter passes before its handler runs: the caller's roles decide whether the
// operation is allowed, then the scenario may answer it with an injected result.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/remoting/endpoint.h"
#include "platform/service/scenario.h"

namespace service {

// The role bits of the account `uid`.
using RoleLookup = std::function<std::uint32_t(std::uint32_t uid)>;

// From the role groups, read again when the last reading of the account is a second old, so that a
// membership change counts within a second: root without a role group is an administrator, any other
// account without one a user, a "novelt" member nothing.
std::uint32_t RolesOfAccount(std::uint32_t uid);

// Refuses with 0x80000045 a call the caller's roles do not allow (an operation missing from the table
// is allowed to administrators only), then answers "Interface.Operation=CODE" lines of `scenario`.
// `scenario` must outlive the gate.
remoting::CallGate MakeCallGate(const Scenario& scenario, RoleLookup roles = RolesOfAccount);

}  // namespace service
