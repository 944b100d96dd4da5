// Files opened on a caller's behalf with the caller's own rights: the service runs as root, so a file
// it reads or creates for a client must be one the client could read or create itself, reached by a
// path in which no symbolic link is followed.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace service {

struct CallerIdentity {
  uid_t uid = 0;
  gid_t gid = 0;
  std::vector<gid_t> groups;  // the supplementary groups the calling process held
};

// The identity of the caller of the current call, as its socket reports it; nullopt for in-process
// callers (the product itself).
std::optional<CallerIdentity> CurrentCallerIdentity();

// Whether `caller` has every right of `access` (R_OK, W_OK, X_OK combined) on the object of `status`
// as the kernel weighs them: by its access ACL `acl` (the bytes of "system.posix_acl_access") where it
// has one, else by its permission bits: owner, else any group the caller holds, else others. Root may do
// anything but run a file that nobody may run.
bool CallerMay(const CallerIdentity& caller, const struct stat& status, int access,
               std::string_view acl = {});

// Whether `caller` holds `group`, as its own group or a supplementary one.
bool HoldsGroup(const CallerIdentity& caller, gid_t group);

// CallerMay for the open object `fd` (a path descriptor will do) with its status, its ACL read from it;
// an ACL that cannot be read grants nothing.
bool CallerMayUse(const CallerIdentity& caller, int fd, const struct stat& status, int access);

// open(2) of `path` with `flags` and `mode`, resolved one component at a time with no symbolic link
// followed anywhere in it (a link is ELOOP, or EEXIST where O_EXCL creates the last component). With a
// caller, done in a child process that holds only the caller's user, group and supplementary groups;
// without one, by the service itself. The descriptor (close on exec) or -errno.
int OpenAsCaller(const std::optional<CallerIdentity>& caller, const std::string& path, int flags,
                 mode_t mode = 0);

// The resolution OpenAsCaller falls back on where the kernel has no openat2: each directory opened on
// its own with O_NOFOLLOW, the last component with `flags` | O_NOFOLLOW. Allocates nothing, so a child
// of the threaded service may run it.
int OpenByComponents(const char* path, int flags, mode_t mode);

}  // namespace service
