// One local account with its product roles: what the account tools read from the system and what the
// product service's user list carries.
#pragma once

#include <cstdint>
#include <tuple>

#include "quon/containers/vector.h"
#include "quon/strings/string.h"

namespace vesk {

struct UserInfo {
  quon::types::string8_t name;
  quon::types::string8_t home;
  std::uint32_t uid = 0;
  std::uint32_t gid = 0;
  std::uint32_t roles = 0;  // administrator 1, user 2, auditor 4
};

inline auto WireFields(UserInfo& r) { return std::tie(r.name, r.home, r.uid, r.gid, r.roles); }

using UserList = quon::types::vector_t<UserInfo>;

}  // namespace vesk
