// Local account lookups: the login name of a user id and the identity record built from it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "quon/base/result.h"
#include "quon/strings/string.h"

namespace vesk::tools {

struct UserIdentity {
  std::uint32_t uid = 0;
  quon::types::string16_t name;
};

// 0 with the login name; 0x8000004c when there is no such user, 0x8000004b when the lookup failed for a
// passing reason (interrupted, I/O, descriptors, buffer). The name is cleared on failure.
result_t GetUserName(std::uint32_t uid, std::string& name);

// 0 with `identity` filled; 0x8000004b, leaving `identity` as it was, when the user cannot be resolved.
result_t GetUserIdentity(std::uint32_t uid, UserIdentity& identity) noexcept;

}  // namespace vesk::tools
