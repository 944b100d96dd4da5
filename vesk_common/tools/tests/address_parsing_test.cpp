// Address texts with and without prefix lengths, their refusals, and network masks.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <string>

#include "vesk_common/tools/address_parsing.h"

namespace vesk::tools {
namespace {

// Checks how address texts become a family number and two 64-bit halves in host order, how prefix
// lengths are read, and how masks are built from them. Refusals go through FailureText, which
// turns the exception into its message, so a test can tell an address that was not understood from
// a length that does not fit it. The mask tests build on the same parsing: an address with a mask
// is a parsed prefix whose length has been expanded into bits.
constexpr std::uint64_t kAllOnes = ~std::uint64_t{0};

// An accepted text yields "(accepted)", so a missing refusal shows up as a plain text mismatch.
// Only std::invalid_argument is caught; another exception type escapes and fails the test.
std::string FailureText(void (*call)(const std::string&), const std::string& text) {
  try {
    call(text);
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "(accepted)";
}

// These wrappers drop the result so that both parsers fit FailureText's one pointer type; the
// second also settles which overload of ParseAddressPrefix is meant.
void CallParseAddress(const std::string& text) { ParseAddress(text); }
void CallParsePrefix(const std::string& text) { ParseAddressPrefix(text); }

TEST(ParseAddress, StoresBothFamiliesInHostOrder) {
  const NetworkAddress v4 = ParseAddress("192.168.1.2");
  EXPECT_EQ(v4.family, 4);
  // 192, 168, 1 and 2 are 0xC0, 0xA8, 0x01 and 0x02, first byte highest. An IPv4 address lives in
  // the low half alone.
  EXPECT_EQ(v4.low, 0xC0A80102u);
  EXPECT_EQ(v4.high, 0u);

  const NetworkAddress v6 = ParseAddress("2001:db8::1");
  EXPECT_EQ(v6.family, 6);
  EXPECT_EQ(v6.low, 1u);
  EXPECT_EQ(v6.high, 0x20010DB800000000u);

  // A mapped IPv4 address stays family 6: its low half keeps the ffff group in front of 0a000001.
  const NetworkAddress mapped = ParseAddress("::ffff:10.0.0.1");
  EXPECT_EQ(mapped.family, 6);
  EXPECT_EQ(mapped.low, 0x0000FFFF0A000001u);
  EXPECT_EQ(mapped.high, 0u);
}

TEST(ParseAddress, DropsTheZoneOfAnIpv6Address) {
  // The zone is not looked up: an empty one, a number and an unknown name are dropped alike, also
  // on an address that is not link-local.
  for (const char* text : {"fe80::1%eth0", "fe80::1%", "fe80::1%7", "2001:db8::1%anything"}) {
    const NetworkAddress address = ParseAddress(text);
    EXPECT_EQ(address.family, 6) << text;
    EXPECT_EQ(address.low, 1u) << text;
  }
  EXPECT_EQ(ParseAddress("fe80::1%eth0").high, 0xFE80000000000000u);
}

TEST(ParseAddress, RefusesWhatIsNoAddress) {
  const std::initializer_list<std::string> texts = {
      "",     "1.2.3",  "256.1.1.1",   "10.0.0.1%1", "10.0.0.1 ",
      " ::1", "::1/64", "example.org", "1.2.3.4.5",  std::string("1.2.3.4\0junk", 12)};
  for (const std::string& text : texts) {
    EXPECT_EQ(FailureText(&CallParseAddress, text), "AddressFromString") << text;
  }
}

TEST(ParseAddressPrefix, ReadsLengthsAndDefaultsToTheWholeAddress) {
  struct Case {
    const char* text;
    std::int32_t family;
    unsigned prefixLength;
  };
  // The length is a decimal number that may have a sign or leading zeros, so "+8" and "008" are
  // both 8. Without a slash it is the full width, 32 or 128.
  const Case cases[] = {
      {"10.0.0.1", 4, 32},      {"10.0.0.1/32", 4, 32}, {"10.0.0.0/8", 4, 8}, {"10.0.0.0/+8", 4, 8},
      {"0.0.0.0/0", 4, 0},      {"0.0.0.0/-0", 4, 0},   {"::/0", 6, 0},       {"fe80::1", 6, 128},
      {"2001:db8::/32", 6, 32}, {"::1/128", 6, 128},    {"fe80::/10", 6, 10}, {"10.0.0.0/008", 4, 8},
  };
  for (const Case& c : cases) {
    const NetworkAddressPrefix prefix = ParseAddressPrefix(c.text);
    EXPECT_EQ(prefix.address.family, c.family) << c.text;
    EXPECT_EQ(prefix.prefixLength, c.prefixLength) << c.text;
  }
}

TEST(ParseAddressPrefix, RefusesBadLengthsAfterAGoodAddress) {
  for (const char* text :
       {"10.0.0.1/24", "10.0.0.0/33", "::/129", "10.0.0.0/-0", "10.0.0.0/-8", "10.0.0.0/ 8", "10.0.0.0/8x",
        "10.0.0.0/", "10.0.0.0/+", "0.0.0.0/4294967296", "::1/127", "0.0.0.0/288"}) {
    EXPECT_EQ(FailureText(&CallParsePrefix, text), "AddressPrefixFromLength") << text;
  }
}

TEST(ParseAddressPrefix, ReportsTheAddressBeforeTheLength) {
  for (const char* text : {"", "/8", "10.0.0/8", "10.0.0.1%1/99x"}) {
    EXPECT_EQ(FailureText(&CallParsePrefix, text), "AddressFromString") << text;
  }
}

TEST(ParseAddressPrefix, LeavesOutParametersAloneOnFailure) {
  NetworkAddress address{7, 8, 9};
  std::uint8_t prefixLength = 5;
  EXPECT_THROW(ParseAddressPrefix("10.0.0.1/24", address, prefixLength), std::invalid_argument);
  EXPECT_EQ(address.low, 7u);
  EXPECT_EQ(address.family, 9);
  EXPECT_EQ(prefixLength, 5);

  ParseAddressPrefix("10.1.0.0/16", address, prefixLength);
  EXPECT_EQ(address.low, 0x0A010000u);
  EXPECT_EQ(prefixLength, 16);
}

TEST(MakeNetmask, SetsTheHighestBitsOfTheFamilyWidth) {
  struct Case {
    std::int32_t family;
    std::uint8_t prefixLength;
    std::uint64_t low;
    std::uint64_t high;
    std::int32_t maskFamily;
  };
  // For family 6 the high half fills first, so 65 sets one bit of the low half. Lengths beyond the
  // width saturate (200 acts as 32 and 255 as 128) instead of shifting too far. An unknown family,
  // 0 or 5, gives an all-zero mask whose family is 0 as well.
  const Case cases[] = {
      {4, 0, 0, 0, 4},
      {4, 1, 0x80000000u, 0, 4},
      {4, 24, 0xFFFFFF00u, 0, 4},
      {4, 31, 0xFFFFFFFEu, 0, 4},
      {4, 32, 0xFFFFFFFFu, 0, 4},
      {4, 200, 0xFFFFFFFFu, 0, 4},
      {6, 0, 0, 0, 6},
      {6, 1, 0, 0x8000000000000000u, 6},
      {6, 63, 0, 0xFFFFFFFFFFFFFFFEu, 6},
      {6, 64, 0, kAllOnes, 6},
      {6, 65, 0x8000000000000000u, kAllOnes, 6},
      {6, 127, 0xFFFFFFFFFFFFFFFEu, kAllOnes, 6},
      {6, 128, kAllOnes, kAllOnes, 6},
      {6, 255, kAllOnes, kAllOnes, 6},
      {0, 8, 0, 0, 0},
      {5, 8, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const NetworkAddress mask = MakeNetmask(c.family, c.prefixLength);
    // int() is needed because a std::uint8_t would be streamed as a character.
    EXPECT_EQ(mask.low, c.low) << c.family << "/" << int(c.prefixLength);
    EXPECT_EQ(mask.high, c.high) << c.family << "/" << int(c.prefixLength);
    EXPECT_EQ(mask.family, c.maskFamily) << c.family << "/" << int(c.prefixLength);
  }
}

TEST(ParseAddressWithMask, PairsTheAddressWithTheMaskOfItsPrefix) {
  const NetworkAddressWithMask v6 = ParseAddressWithMask("2001:db8::/32");
  EXPECT_EQ(v6.mask.family, 6);
  EXPECT_EQ(v6.mask.high, 0xFFFFFFFF00000000u);
  EXPECT_EQ(v6.mask.low, 0u);
  EXPECT_EQ(v6.address.high, 0x20010DB800000000u);

  // Without a length the mask covers the whole address, the same default as in ParseAddressPrefix.
  const NetworkAddressWithMask host = ParseAddressWithMask("192.168.1.2");
  EXPECT_EQ(host.mask.low, 0xFFFFFFFFu);
  EXPECT_EQ(host.address.low, 0xC0A80102u);

  EXPECT_THROW(ParseAddressWithMask("10.0.0.1/24"), std::invalid_argument);
}

TEST(ClearNetworkAddress, LeavesNoAddress) {
  NetworkAddressPrefix prefix = ParseAddressPrefix("10.0.0.0/8");
  ClearNetworkAddress(prefix);
  EXPECT_EQ(prefix.prefixLength, 0);
  EXPECT_EQ(prefix.address.family, 0);
  EXPECT_EQ(prefix.address.low, 0u);
}

}  // namespace
}  // namespace vesk::tools
