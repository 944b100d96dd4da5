// Files opened on a caller's behalf with the caller's own rights: the service runs as root, so a file
// it reads or creates for a client must be one the client could read or create itself.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace service {

struct CallerIdentity {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> groups;  // supplementary groups of the caller's account
};

// The identity of the caller of the current call; nullopt for in-process callers (the product itself).
std::optional<CallerIdentity> CurrentCallerIdentity();

// open(2) of `path` with `flags` and `mode`, done in a child process that holds only `caller`'s user,
// group and supplementary groups; without a caller, by the service itself. The descriptor (close on
// exec) or -errno.
int OpenAsCaller(const std::optional<CallerIdentity>& caller, const std::string& path, int flags,
                 mode_t mode = 0);

}  // namespace service
