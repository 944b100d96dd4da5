// Network addresses as the service exchanges them, and a host the network protection blocked.
#pragma once

#include <cstdint>
#include <tuple>

#include "quon/strings/string.h"

namespace vesk {

// IPv4: the address as a host-order 32-bit number in the low 32 bits of `low`. IPv6: address bytes 0-7
// as a big-endian number in `high`, bytes 8-15 in `low`.
struct NetworkAddress {
  std::uint64_t low = 0;
  std::uint64_t high = 0;
  std::int32_t family = 0;  // 0 no address, 4 IPv4, 6 IPv6
};

struct BlockedHost {
  NetworkAddress address;
  std::int64_t blockTime = 0;    // POSIX seconds
  std::int64_t unblockTime = 0;  // POSIX seconds
  quon::types::string8_t text;   // not read by the control program
};

// Member lists, in declaration order, for the transport's field-by-field encoding.
inline auto WireFields(NetworkAddress& r) { return std::tie(r.low, r.high, r.family); }
inline auto WireFields(BlockedHost& r) { return std::tie(r.address, r.blockTime, r.unblockTime, r.text); }

}  // namespace vesk
