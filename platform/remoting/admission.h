// Who gets one of a server's connection slots: a share per account, so that one account cannot take
// them all, and the last slots only for those who can mend the product (root and administrators).
#pragma once

#include <sys/types.h>

#include <cstddef>

namespace remoting {

struct SlotsInUse {
  std::size_t total = 0;
  std::size_t ofAccount = 0;  // held by the account that asks
};

// Only the kept slots are left: whether the account is privileged decides. Its roles cost a look into
// the account files, so they are asked for only then.
bool OnlyKeptSlotsLeft(const SlotsInUse& inUse);
// `privileged`: root or an administrator.
bool AdmitsConnection(const SlotsInUse& inUse, uid_t uid, bool privileged);

}  // namespace remoting
