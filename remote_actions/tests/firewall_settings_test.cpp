// The packet rule grammar, rule lookup and zone list edits of the firewall commands.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "quon/encoding/conversions.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/firewall_settings.h"

namespace vesk::remote_actions {
namespace {

// Feeds option text straight to the rule parser, the rule lookup and the zone list edits, with no
// action or task manager in between. Each call either yields a rule, an index or a changed list,
// or throws an exception whose type separates malformed input (InvalidSyntaxException) from a
// request that does not fit the current list (TaskManagementException). Names, addresses and ports
// are converted to UTF-8 before they are compared.
std::string Utf8(const quon::types::string16_t& text) { return quon::ConvertUtf16ToUtf8(text); }

// The options of the add-rule command that a case gives, in command order; the rest are not given.
struct RuleOptions {
  // Not explicit and with defaults, so a table row can give just the leading options in braces; an
  // empty string counts as not given.
  RuleOptions(std::string a = "", std::string p = "", std::string d = "", std::string r = "",
              std::string l = "")
      : action(std::move(a)),
        protocol(std::move(p)),
        direction(std::move(d)),
        remote(std::move(r)),
        local(std::move(l)) {}
  std::string action, protocol, direction, remote, local;
};

FirewallPacketRule Parse(const RuleOptions& o) {
  return ParsePacketRule("r", o.action, o.protocol, o.direction, o.remote, o.local, 0);
}

// The position matters only for a rule without a name: 17 gives "Packet rule #17", while "web"
// stays as given.
TEST(ParsePacketRule, NoOptionGivesTheDefaultRuleNamedByItsPosition) {
  const FirewallPacketRule rule = ParsePacketRule("", "", "", "", "", "", 0);
  EXPECT_EQ(Utf8(rule.Name), "Packet rule #0");
  EXPECT_EQ(rule.Action, 0);
  EXPECT_EQ(rule.Direction, 0);
  EXPECT_EQ(rule.Protocol, 0);
  for (const auto* text : {&rule.RemotePorts, &rule.LocalPorts, &rule.FirstFurtherText,
                           &rule.SecondFurtherText, &rule.RemoteAddress, &rule.LocalAddress})
    EXPECT_EQ(Utf8(*text), "Any");
  EXPECT_FALSE(rule.Flag);
  EXPECT_EQ(Utf8(ParsePacketRule("", "", "", "", "", "", 17).Name), "Packet rule #17");
  EXPECT_EQ(Utf8(ParsePacketRule("web", "", "", "", "", "", 17).Name), "web");
}

struct Accepted {
  RuleOptions options;
  std::int32_t action, protocol, direction;
  // Ports come before the address on each side, the reverse of the address:port order in the
  // option text.
  const char *remotePorts, *remoteAddress, *localPorts, *localAddress;
};

TEST(ParsePacketRule, AcceptedOptions) {
  // Ports are parsed and written anew: "+080-0100" becomes "80-100", and "0--0" is 0 and -0, so
  // "0-0"; "80-80" stays a range. "2001:db8::1:80" is also a complete IPv6 address, but the split
  // at the last ':' wins and 80 becomes the port. Zone words are stored in their fixed spelling,
  // so "PuBlic" gives "Public".
  const Accepted cases[] = {
      {{"BLOCK", "Tcp", "IN"}, 1, 3, 1, "Any", "Any", "Any", "Any"},
      {{"allow", "icmpv6", "Incoming"}, 0, 5, 1, "Any", "Any", "Any", "Any"},
      {{"", "gre", "inoutpacket"}, 0, 6, 3, "Any", "Any", "Any", "Any"},
      {{"", "", "OutgoingPacket"}, 0, 0, 5, "Any", "Any", "Any", "Any"},
      {{"", "tcp", "", "10.0.0.1:80"}, 0, 3, 0, "80", "10.0.0.1", "Any", "Any"},
      {{"", "udp", "", "trusted:443"}, 0, 4, 0, "443", "Trusted", "Any", "Any"},
      {{"", "", "", "ANY"}, 0, 0, 0, "Any", "Any", "Any", "Any"},
      {{"", "", "", "PuBlic"}, 0, 0, 0, "Any", "Public", "Any", "Any"},
      // The split at the last ':' fails on "fe80:" and on ":", so the whole text is the address.
      {{"", "icmp", "", "fe80::1"}, 0, 1, 0, "Any", "fe80::1", "Any", "Any"},
      {{"", "", "", "::1"}, 0, 0, 0, "Any", "::1", "Any", "Any"},
      {{"", "", "", "fe80::1%eth0"}, 0, 0, 0, "Any", "fe80::1%eth0", "Any", "Any"},
      {{"", "tcp", "", "2001:db8::1:80"}, 0, 3, 0, "80", "2001:db8::1", "Any", "Any"},
      {{"", "tcp", "", "10.0.0.1:80-80"}, 0, 3, 0, "80-80", "10.0.0.1", "Any", "Any"},
      {{"", "tcp", "", "10.0.0.0/8:+080-0100"}, 0, 3, 0, "80-100", "10.0.0.0/8", "Any", "Any"},
      {{"", "tcp", "", "10.0.0.1:0--0"}, 0, 3, 0, "0-0", "10.0.0.1", "Any", "Any"},
      {{"", "udp", "", "", "192.168.1.2:53"}, 0, 4, 0, "Any", "Any", "53", "192.168.1.2"},
      {{"", "", "", "public", "fe80::/10"}, 0, 0, 0, "Any", "Public", "Any", "fe80::/10"},
      {{"", "", "", "10.0.0.0/8", "ANY"}, 0, 0, 0, "Any", "10.0.0.0/8", "Any", "Any"},
      {{"", "", "", "2001:db8::/32", "::1"}, 0, 0, 0, "Any", "2001:db8::/32", "Any", "::1"},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.options.remote + " | " + c.options.local + " | " + c.options.direction);
    const FirewallPacketRule rule = Parse(c.options);
    EXPECT_EQ(rule.Action, c.action);
    EXPECT_EQ(rule.Protocol, c.protocol);
    EXPECT_EQ(rule.Direction, c.direction);
    EXPECT_EQ(Utf8(rule.RemotePorts), c.remotePorts);
    EXPECT_EQ(Utf8(rule.RemoteAddress), c.remoteAddress);
    EXPECT_EQ(Utf8(rule.LocalPorts), c.localPorts);
    EXPECT_EQ(Utf8(rule.LocalAddress), c.localAddress);
  }
}

struct Refused {
  RuleOptions options;
  const char* message;
};

TEST(ParsePacketRule, RefusedOptionsNameTheirValue) {
  const Refused cases[] = {
      {{"permit"}, "Invalid value 'permit' for option --action"},
      {{"", "sctp"}, "Invalid value 'sctp' for option --protocol"},
      {{"", "", "incoming"}, "Invalid value 'incoming' for option --direction"},
      {{"", "", "", "10.0.0.1:80"}, "--protocol must be TCP or UDP"},
      {{"", "icmp", "", "2001:db8::1:80"}, "--protocol must be TCP or UDP"},
      {{"", "tcp", "", "10.0.0.1:90-80"}, "Invalid value '10.0.0.1:90-80' for option --remote"},
      {{"", "tcp", "", "10.0.0.1:65536"}, "Invalid value '10.0.0.1:65536' for option --remote"},
      {{"", "tcp", "", "10.0.0.1:"}, "Invalid value '10.0.0.1:' for option --remote"},
      {{"", "tcp", "", "10.0.0.1:8x"}, "Invalid value '10.0.0.1:8x' for option --remote"},
      {{"", "tcp", "", "10.0.0.1:80--1"}, "Invalid value '10.0.0.1:80--1' for option --remote"},
      {{"", "", "", "10.0.0.1/24"}, "Invalid value '10.0.0.1/24' for option --remote"},
      {{"", "", "", "somewhere"}, "Invalid value 'somewhere' for option --remote"},
      {{"", "", "", "", "local"}, "Invalid value 'local' for option --local"},
      {{"", "tcp", "", "", "anyy:80"}, "Invalid value 'anyy:80' for option --local"},
      {{"", "", "", "fe80::/10", "10.0.0.0/8"},
       "Address '10.0.0.0/8' and address 'fe80::/10' cannot be used together"},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.message);
    try {
      Parse(c.options);
      ADD_FAILURE() << "accepted";
    } catch (const InvalidSyntaxException& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

PacketRuleList Rules(std::initializer_list<const char16_t*> names) {
  PacketRuleList rules;
  for (const char16_t* name : names) {
    FirewallPacketRule rule;
    rule.Name = name;
    rules.push_back(rule);
  }
  return rules;
}

// A name alone must be unique, so "A" is ambiguous at 0 and 2 until index 2 settles it. With both
// given they must agree: index 0 holds A, so "B" with 0 is not found. Names are case-sensitive.
TEST(FindPacketRule, ByNameByIndexAndByBoth) {
  const PacketRuleList rules = Rules({u"A", u"B", u"A"});
  EXPECT_EQ(FindPacketRule(rules, "B", std::nullopt), 1u);
  EXPECT_EQ(FindPacketRule(rules, "A", 2u), 2u);
  EXPECT_EQ(FindPacketRule(rules, "", 1u), 1u);
  struct Case {
    std::string name;
    std::optional<std::uint32_t> index;
    const char* message;
  };
  const Case refused[] = {
      {"A", std::nullopt, "Too many packet rules with name 'A'"},
      {"B", 0u, "Packet rule not found"},
      {"", 3u, "Packet rule not found"},
      {"a", std::nullopt, "Packet rule not found"},
  };
  for (const Case& c : refused) {
    try {
      FindPacketRule(rules, c.name, c.index);
      ADD_FAILURE() << c.name << " found";
    } catch (const TaskManagementException& error) {
      EXPECT_STREQ(error.what(), c.message) << c.name;
    }
  }
  EXPECT_THROW(FindPacketRule(Rules({}), "", 0u), TaskManagementException);
}

// A plain address equals the same address with a full-length prefix, /32 or /128. Overlap is not
// equality, and an IPv4-mapped IPv6 address stays distinct from its IPv4 form.
TEST(ZoneEntries, CompareByMeaningNotByText) {
  EXPECT_TRUE(SameZoneEntry("10.0.0.1", "10.0.0.1/32"));
  EXPECT_TRUE(SameZoneEntry("fe80::0001", "fe80::1/128"));
  EXPECT_FALSE(SameZoneEntry("10.0.0.0/8", "10.0.0.0/16"));
  EXPECT_FALSE(SameZoneEntry("::ffff:10.0.0.1", "10.0.0.1"));
}

// Fills the list without zone_list::Add, so a test can start with equal entries that Add would
// refuse.
FirewallZoneList Zone(std::initializer_list<const char16_t*> entries) {
  FirewallZoneList list;
  for (const char16_t* entry : entries) list.push_back(entry);
  return list;
}

std::vector<std::string> Texts(const FirewallZoneList& list) {
  std::vector<std::string> texts;
  for (const auto& entry : list) texts.push_back(Utf8(entry));
  return texts;
}

TEST(ZoneList, AddKeepsTheTextAndRefusesAnEqualEntry) {
  FirewallZoneList zone = Zone({u"10.0.0.1/32", u"10.0.0.0/8"});
  zone_list::Add(zone, "10.0.0.0/16");
  zone_list::Add(zone, "fe80::0001");
  EXPECT_EQ(Texts(zone),
            (std::vector<std::string>{"10.0.0.1/32", "10.0.0.0/8", "10.0.0.0/16", "fe80::0001"}));
  for (const char* equal : {"10.0.0.1", "fe80::1"})
    EXPECT_THROW(zone_list::Add(zone, equal), TaskManagementException) << equal;
  // One prefix too long for IPv4, one with host bits set, and an empty address: all are syntax
  // errors, unlike the duplicates above.
  for (const char* bad : {"10.0.0.1/33", "10.0.0.1/24", ""}) {
    try {
      zone_list::Add(zone, bad);
      ADD_FAILURE() << bad;
    } catch (const InvalidSyntaxException& error) {
      EXPECT_EQ(error.what(), "Invalid value '" + std::string(bad) + "' for option --address");
    }
  }
  // Two starting entries plus two added; the refused calls left nothing behind.
  EXPECT_EQ(zone.size(), 4u);
}

TEST(ZoneList, RemoveByAddressByIndexOrBoth) {
  const FirewallZoneList start = Zone({u"10.0.0.1", u"192.168.0.0/16", u"10.0.0.1/32"});
  FirewallZoneList zone = start;
  // Entries 0 and 2 are equal by meaning. Entry 0 goes although the text given matches entry 2
  // exactly, because the first equal entry is taken.
  zone_list::Remove(zone, "10.0.0.1/32", std::nullopt);
  EXPECT_EQ(Texts(zone), (std::vector<std::string>{"192.168.0.0/16", "10.0.0.1/32"}))
      << "only the first equal one";
  zone = start;
  zone_list::Remove(zone, "", 1u);
  EXPECT_EQ(Texts(zone), (std::vector<std::string>{"10.0.0.1", "10.0.0.1/32"}));
  zone = start;
  zone_list::Remove(zone, "10.0.0.1", 2u);
  EXPECT_EQ(Texts(zone), (std::vector<std::string>{"10.0.0.1", "192.168.0.0/16"}));

  zone = start;
  EXPECT_THROW(zone_list::Remove(zone, "192.168.0.0/16", 0u), TaskManagementException);
  EXPECT_THROW(zone_list::Remove(zone, "", 3u), TaskManagementException);
  EXPECT_THROW(zone_list::Remove(zone, "10.0.0.2", std::nullopt), TaskManagementException);
  EXPECT_THROW(zone_list::Remove(zone, "", std::nullopt), TaskManagementException);
  EXPECT_THROW(zone_list::Remove(zone, "10.0.0.1/24", std::nullopt), InvalidSyntaxException);
  EXPECT_EQ(Texts(zone), Texts(start));
}

}  // namespace
}  // namespace vesk::remote_actions
