// Reading and weighing access ACLs.
#include "platform/service/caller_acl.h"

#include <sys/xattr.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace service {
namespace {

constexpr const char* kAccessAcl = "system.posix_acl_access";

// The kernel's layout of an ACL in its extended attribute: a version, then entries of tag, rights, id.
constexpr std::uint32_t kAclVersion = 2;
constexpr std::size_t kAclHeaderSize = 4;
constexpr std::size_t kAclEntrySize = 8;
enum AclTag : std::uint16_t {
  kUserObject = 0x01,
  kUser = 0x02,
  kGroupObject = 0x04,
  kGroup = 0x08,
  kMask = 0x10,
  kOther = 0x20,
};

struct AclEntry {
  std::uint16_t tag;
  std::uint16_t rights;
  std::uint32_t id;
};

std::uint32_t LittleEndian(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint32_t value = 0;
  for (std::size_t index = size; index-- > 0;)
    value = (value << 8) | static_cast<unsigned char>(bytes[at + index]);
  return value;
}

std::optional<std::vector<AclEntry>> ParseAcl(std::string_view bytes) {
  if (bytes.size() < kAclHeaderSize || (bytes.size() - kAclHeaderSize) % kAclEntrySize != 0 ||
      LittleEndian(bytes, 0, 4) != kAclVersion)
    return std::nullopt;
  std::vector<AclEntry> entries;
  for (std::size_t at = kAclHeaderSize; at < bytes.size(); at += kAclEntrySize)
    entries.push_back({static_cast<std::uint16_t>(LittleEndian(bytes, at, 2)),
                       static_cast<std::uint16_t>(LittleEndian(bytes, at + 2, 2)),
                       LittleEndian(bytes, at + 4, 4)});
  return entries;
}

}  // namespace

std::optional<int> AclGrants(const CallerIdentity& caller, const struct stat& status, std::string_view bytes,
                             int wanted) {
  const std::optional<std::vector<AclEntry>> entries = ParseAcl(bytes);
  if (!entries) return std::nullopt;
  int mask = 07;
  int other = 0;
  for (const AclEntry& entry : *entries) {
    if (entry.tag == kMask) mask = entry.rights & 07;
    if (entry.tag == kOther) other = entry.rights & 07;
  }
  if (status.st_uid == caller.uid) {
    for (const AclEntry& entry : *entries)
      if (entry.tag == kUserObject) return entry.rights & 07;
    return std::nullopt;
  }
  for (const AclEntry& entry : *entries)
    if (entry.tag == kUser && entry.id == caller.uid) return entry.rights & mask;
  bool inGroup = false;
  for (const AclEntry& entry : *entries) {
    const bool held = (entry.tag == kGroupObject && HoldsGroup(caller, status.st_gid)) ||
                      (entry.tag == kGroup && HoldsGroup(caller, entry.id));
    if (!held) continue;
    inGroup = true;
    if ((entry.rights & mask & wanted) == wanted) return entry.rights & mask;
  }
  return inGroup ? 0 : other;
}

std::optional<std::string> AccessAclOf(int fd) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < 4; ++attempt) {
    const ssize_t size = getxattr(self.c_str(), kAccessAcl, nullptr, 0);
    if (size < 0) return errno == ENODATA || errno == ENOTSUP ? std::optional<std::string>("") : std::nullopt;
    std::string acl(static_cast<std::size_t>(size), '\0');
    const ssize_t got = getxattr(self.c_str(), kAccessAcl, acl.data(), acl.size());
    if (got >= 0) {
      acl.resize(static_cast<std::size_t>(got));
      return acl;
    }
    if (errno != ERANGE) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace service
