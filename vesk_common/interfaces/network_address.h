// The network address value as the product service exchanges it (blocked and allowed hosts), with its
// wire form: the 16 value bytes as the low half, then the high half, then the family.
#pragma once

#include <cstdint>
#include <tuple>

namespace vesk {

// IPv4: the address as a host-order 32-bit number in the low 32 bits of `low`. IPv6: address bytes 0-7
// as a big-endian number in `high`, bytes 8-15 in `low`.
struct NetworkAddress {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::int32_t family = 0;  // 0 no address, 4 IPv4, 6 IPv6
};

inline auto WireFields(NetworkAddress& r) { return std::tie(r.low, r.high, r.family); }

}  // namespace vesk
