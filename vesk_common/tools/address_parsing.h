// Reads IP addresses given on the command line, alone or with a prefix length, into the network
// address values exchanged with the product service, and builds their network masks.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "vesk_common/interfaces/network_records.h"

namespace vesk::tools {

using NetworkAddress = vesk::NetworkAddress;

struct NetworkAddressPrefix {
  std::uint8_t prefixLength = 0;
  NetworkAddress address;
};

struct NetworkAddressWithMask {
  NetworkAddress mask;
  NetworkAddress address;
};

// Member lists, in declaration order, for the transport's field-by-field encoding.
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
