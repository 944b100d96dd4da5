// Reads IP addresses given on the command line, alone or with a prefix length, into the network
// address values exchanged with the product service, and builds their network masks.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

namespace vesk::tools {

// IPv4: the address as a host-order 32-bit number in the low 32 bits of `low`. IPv6: address bytes 0-7
// as a big-endian number in `high`, bytes 8-15 in `low`.
struct NetworkAddress {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    std::int32_t family = 0;  // 0 no address, 4 IPv4, 6 IPv6
};

struct NetworkAddressPrefix {
    std::uint8_t prefixLength = 0;
    NetworkAddress address;
};

struct NetworkAddressWithMask {
    NetworkAddress mask;
    NetworkAddress address;
};

// Member lists, in declaration order, for the transport's field-by-field encoding.
inline auto WireFields(NetworkAddress& r) { return std::tie(r.low, r.high, r.family); }
inline auto WireFields(NetworkAddressPrefix& r) { return std::tie(r.prefixLength, r.address); }
inline auto WireFields(NetworkAddressWithMask& r) { return std::tie(r.mask, r.address); }

void ClearNetworkAddress(NetworkAddressPrefix& prefix) noexcept;

// IPv6 (an interface zone after '%' is accepted and dropped) is tried before dotted-decimal IPv4.
// Throws std::invalid_argument "AddressFromString".
NetworkAddress ParseAddress(const std::string& text);

// "address" or "address/length"; without a length the whole address is meant (32 or 128). Throws
// std::invalid_argument "AddressFromString" for the address, "AddressPrefixFromLength" for a length out
// of range or one that leaves address bits outside the mask.
NetworkAddressPrefix ParseAddressPrefix(const std::string& text);
void ParseAddressPrefix(const std::string& text, NetworkAddress& address, std::uint8_t& prefixLength);

// The mask with the `prefixLength` highest bits of the family's width set; family 0 for other families.
NetworkAddress MakeNetmask(std::int32_t family, std::uint8_t prefixLength) noexcept;

// As ParseAddressPrefix, with the mask of the prefix in place of its length.
NetworkAddressWithMask ParseAddressWithMask(const std::string& text);

}  // namespace vesk::tools
