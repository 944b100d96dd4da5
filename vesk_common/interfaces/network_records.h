// Network addresses as the service exchanges them, and a host the network protection blocked.
#pragma once

#include <cstdint>
#include <tuple>

#include "vesk_common/tools/address_parsing.h"

namespace vesk {

// IPv4 in the low 32 bits of `low`, first octet most significant; IPv6 with groups 0-3 in `high` and
// groups 4-7 in `low`, lower group numbers in the more significant bits. Its member list is declared
// with it.
using NetworkAddress = tools::NetworkAddress;

struct BlockedHost {
    NetworkAddress address;
    std::int64_t blockTime = 0;    // POSIX seconds
    std::int64_t unblockTime = 0;  // POSIX seconds
};

inline auto WireFields(BlockedHost& r) { return std::tie(r.address, r.blockTime, r.unblockTime); }

}  // namespace vesk
