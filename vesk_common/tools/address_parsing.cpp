// Address texts through inet_pton, prefix lengths and masks.
#include "vesk_common/tools/address_parsing.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "vesk_common/tools/unsigned_text.h"

namespace vesk::tools {
namespace {

// Turns address texts into a family (4 or 6) and two 64-bit words, with an IPv4 address in the
// lower 32 bits of the low word. ParseAddress tries the two families in turn; ParseAddressPrefix
// cuts the text at '/', has ParseAddress read the head and checks the length against a mask from
// MakeNetmask. ParseAddressWithMask builds on both. The caller's outputs are assigned after the
// checks have passed, so a throw leaves them as they were.
constexpr std::size_t kMaxIpv6TextLength = 64;

// Shifting in the bytes gives the same number on any host byte order: 20 01 0d b8 followed by
// zeros becomes 0x20010db800000000.
std::uint64_t BigEndian64(const unsigned char* bytes) {
  std::uint64_t value = 0;
  for (int i = 0; i < 8; ++i) value = (value << 8) | bytes[i];
  return value;
}

std::optional<NetworkAddress> ParseIpv6(const std::string& text) {
  in6_addr binary{};
  if (inet_pton(AF_INET6, text.c_str(), &binary) != 1) return std::nullopt;
  NetworkAddress address;
  address.high = BigEndian64(binary.s6_addr);
  address.low = BigEndian64(binary.s6_addr + 8);
  address.family = 6;
  return address;
}

// The zone after '%' only names the interface a link-local address is reached through; the value
// carries no zone, so any zone text is accepted and dropped.
std::optional<NetworkAddress> ParseIpv6WithZone(const std::string& text) {
  const auto percent = text.find('%');
  if (percent == std::string::npos) return ParseIpv6(text);
  // The limit applies to the part before '%', not to the zone. "fe80::1%eth0" has its '%' at 7 and
  // is parsed as "fe80::1".
  if (percent >= kMaxIpv6TextLength) return std::nullopt;
  return ParseIpv6(text.substr(0, percent));
}

std::optional<NetworkAddress> ParseIpv4(const std::string& text) {
  in_addr binary{};
  if (inet_pton(AF_INET, text.c_str(), &binary) != 1) return std::nullopt;
  NetworkAddress address;
  address.low = ntohl(binary.s_addr);
  address.family = 4;
  return address;
}

std::uint64_t HighBits64(unsigned count) {
  // 0 and 64 are handled apart because shifting a 64-bit value by 64 is undefined. A count of 24
  // shifts by 40 and gives 0xFFFFFF0000000000.
  if (count == 0) return 0;
  if (count >= 64) return ~std::uint64_t{0};
  return ~std::uint64_t{0} << (64 - count);
}

[[noreturn]] void ThrowBadPrefixLength() { throw std::invalid_argument("AddressPrefixFromLength"); }

}  // namespace

void ClearNetworkAddress(NetworkAddressPrefix& prefix) noexcept {
  prefix.prefixLength = 0;
  prefix.address = NetworkAddress{};
}

NetworkAddress ParseAddress(const std::string& text) {
  // inet_pton reads up to the first zero byte; a text with one inside must not pass as its head.
  if (text.find('\0') == std::string::npos) {
    if (auto address = ParseIpv6WithZone(text)) return *address;
    if (auto address = ParseIpv4(text)) return *address;
  }
  throw std::invalid_argument("AddressFromString");
}

NetworkAddress MakeNetmask(std::int32_t family, std::uint8_t prefixLength) noexcept {
  NetworkAddress mask;
  if (family == 4) {
    // Length 24 gives 0xFFFFFF00; a length above 32 still gives 32 set bits.
    mask.low = HighBits64(prefixLength) >> 32;
  } else if (family == 6) {
    mask.high = HighBits64(prefixLength);
    // Length 72 fills the high word and leaves 8 bits for the low one, 0xFF00000000000000.
    mask.low = prefixLength > 64 ? HighBits64(prefixLength - 64u) : 0;
  } else {
    return mask;
  }
  mask.family = family;
  return mask;
}

void ParseAddressPrefix(const std::string& text, NetworkAddress& address, std::uint8_t& prefixLength) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) {
    address = ParseAddress(text);
    prefixLength = address.family == 4 ? 32 : 128;
    return;
  }
  const NetworkAddress parsed = ParseAddress(text.substr(0, slash));
  const auto length = ParseUnsignedText<std::uint32_t>(std::string_view(text).substr(slash + 1));
  const std::uint32_t width = parsed.family == 4 ? 32 : 128;
  // Must come before the cast to eight bits, which would turn 256 into 0.
  if (!length || *length > width) ThrowBadPrefixLength();
  const NetworkAddress mask = MakeNetmask(parsed.family, static_cast<std::uint8_t>(*length));
  if ((parsed.low & ~mask.low) != 0 || (parsed.high & ~mask.high) != 0) ThrowBadPrefixLength();
  address = parsed;
  prefixLength = static_cast<std::uint8_t>(*length);
}

NetworkAddressPrefix ParseAddressPrefix(const std::string& text) {
  NetworkAddressPrefix prefix;
  ParseAddressPrefix(text, prefix.address, prefix.prefixLength);
  return prefix;
}

NetworkAddressWithMask ParseAddressWithMask(const std::string& text) {
  NetworkAddressWithMask result;
  std::uint8_t prefixLength = 0;
  ParseAddressPrefix(text, result.address, prefixLength);
  result.mask = MakeNetmask(result.address.family, prefixLength);
  return result;
}

}  // namespace vesk::tools
