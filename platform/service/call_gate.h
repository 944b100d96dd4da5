// What every call to velt-starter passes before its handler runs: the caller's roles decide whether the
// operation is allowed, then the scenario may answer it with an injected result: the one place that does.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/remoting/endpoint.h"
#include "platform/service/scenario.h"

namespace service {

// The role bits of a caller.
using RoleLookup = std::function<std::uint32_t(const remoting::PeerCredentials& caller)>;

// From the groups the caller holds (its group and the supplementary groups the socket reports), so that
// a client judged is the process that called: a member of "novelt" has no role, of "veltadmin",
// "veltuser" or "veltaudit" that role; without any role group root is an administrator and any other
// account a user. The role groups' ids are read again when the last reading is a second old.
std::uint32_t RolesOfCaller(const remoting::PeerCredentials& caller);

// The names a task typed by a caller is known by: the typed text, and of a known task its name and id.
using TaskNames = std::function<std::vector<std::string>(const std::string& typed)>;

// Refuses with 0x80000045 a call the caller's roles do not allow (an operation missing from the table
// is allowed to administrators only), then answers the "Interface.Operation=CODE" lines of `scenario`,
// and the "Interface.Operation@KEY=CODE" lines whose key the call's arguments give (a task through
// `taskNames`; null: as typed). `scenario` must outlive the gate.
remoting::CallGate MakeCallGate(const Scenario& scenario, RoleLookup roles = RolesOfCaller,
                                TaskNames taskNames = nullptr);

}  // namespace service
