// The user roles that the role commands grant, revoke and list, with their names.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>

namespace vesk::remote_actions {

struct RoleEntry {
  std::uint32_t bit;
  std::string name;
};

using RoleList = std::array<RoleEntry, 3>;

// admin 1, user 2, audit 4, in that order.
const RoleList& RoleTable();

// The bit of the role named `text` without regard to letter case; InvalidSyntaxException
// "Invalid role: <text>" for any other text.
std::uint32_t ParseRole(const std::string& text);

// The names of the bits set in `roles`, in table order, separated by ", "; bits without a name are
// left out, and no bit writes nothing.
std::ostream& PrintRoles(std::ostream& out, std::uint32_t roles);

}  // namespace vesk::remote_actions
