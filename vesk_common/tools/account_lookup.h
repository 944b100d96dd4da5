// The reentrant account lookups (getpwuid_r, getgrnam_r, ...) with a work buffer that grows: an entry
// too large for the buffer (a group with many members) reports ERANGE and is looked up again.
#pragma once

#include <string.h>

#include <cerrno>
#include <cstddef>
#include <vector>

namespace vesk::tools {

inline constexpr std::size_t kAccountBufferFirst = 16384;
inline constexpr std::size_t kAccountBufferLast = 16u << 20;

struct AccountLookupOutcome {
  int error = 0;       // the lookup's last error, 0 when it succeeded
  bool found = false;  // an entry was found, and given to `use`
};

// `lookup(entry, buffer, size, found)` is the reentrant call; `use(entry)` runs while the buffer still
// holds the entry. The buffer doubles on ERANGE up to kAccountBufferLast and is wiped after every try,
// so nothing of an entry stays behind in memory.
template <class Entry, class Lookup, class Use>
AccountLookupOutcome LookUpAccount(Lookup&& lookup, Use&& use) {
  for (std::size_t size = kAccountBufferFirst;; size *= 2) {
    std::vector<char> buffer(size);
    Entry entry{};
    Entry* found = nullptr;
    const int error = lookup(&entry, buffer.data(), buffer.size(), &found);
    const bool usable = error == 0 && found != nullptr;
    if (usable) use(*found);
    explicit_bzero(buffer.data(), buffer.size());
    if (error != ERANGE || size >= kAccountBufferLast) return {error, usable};
  }
}

}  // namespace vesk::tools
