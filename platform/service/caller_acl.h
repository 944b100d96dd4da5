// The access ACL of a file as the kernel weighs it for a caller, read from the extended attribute in
// which the kernel keeps it.
#pragma once

#include <sys/stat.h>

#include <optional>
#include <string>
#include <string_view>

#include "platform/service/caller_access.h"

namespace service {

// The rights (the R_OK, W_OK, X_OK bits) the ACL `bytes` gives `caller` on the object of `status`, as
// the kernel picks its entry: the owner's, a named user's, the first entry of a held group that grants
// `wanted` (else none), then the others'. Named users and groups are limited by the mask. Nullopt for
// an ACL that cannot be read.
std::optional<int> AclGrants(const CallerIdentity& caller, const struct stat& status, std::string_view bytes,
                             int wanted);

// The ACL of the open object `fd` (a path descriptor will do): empty without one, nullopt when it
// cannot be read.
std::optional<std::string> AccessAclOf(int fd);

}  // namespace service
