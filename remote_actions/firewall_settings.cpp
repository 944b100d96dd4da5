// The firewall task's settings as the editing actions see them: cast, rule grammar, rule lookup, zone
// lists and the read-edit-write cycle.
#include "remote_actions/firewall_settings.h"

#include <array>
#include <stdexcept>

#include <boost/lexical_cast.hpp>

#include "localization/message_format.h"
#include "quon/encoding/conversions.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/task_manager.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/address_parsing.h"
#include "vesk_common/types/enum_name_registry.h"
#include "vesk_common/types/task_names.h"

namespace vesk::remote_actions {

namespace {

namespace Direction = types::Direction;

// Turns option texts into packet rules and zone entries, finds existing ones, and runs edits on
// the firewall task's settings. RunFirewallEdit is the frame: it reads the settings from the task
// manager, passes them to the caller's edit and sends the same holder back. Edits use
// ParsePacketRule, FindPacketRule, SelectZone and the zone_list functions, which report bad input
// by throwing, and that skips the write. Zone entries are compared as parsed prefixes, not as
// text.
constexpr char16_t kAny[] = u"Any";
constexpr char16_t kTrusted[] = u"Trusted";
constexpr char16_t kLocal[] = u"Local";
constexpr char16_t kPublic[] = u"Public";
// These two are the positions of "tcp" and "udp" in ParsePacketRule's protocol words, since
// ParseWord returns the position. Reordering those words means changing these constants as well.
constexpr std::int32_t kProtocolTcp = 3;
constexpr std::int32_t kProtocolUdp = 4;

// Changes A to Z only, so the bytes of multibyte UTF-8 characters stay as they are and the locale
// plays no part.
std::string LowerAscii(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

[[noreturn]] void ThrowInvalidValue(const std::string& text, const char* option) {
  throw InvalidSyntaxException(FormatMessage(msg::InvalidValueForOption2, 0, text, option));
}

// The result is the word's position in the array, which makes the array order part of the stored
// setting: "Block" in {"allow", "block"} gives 1. Words in the array have to be lower case, as
// only the typed text is lowered.
template <std::size_t N>
std::int32_t ParseWord(const std::string& text, const std::array<const char*, N>& words, const char* option) {
  const std::string lower = LowerAscii(text);
  for (std::size_t i = 0; i < N; ++i)
    if (lower == words[i]) return static_cast<std::int32_t>(i);
  ThrowInvalidValue(text, option);
}

std::int32_t ParseDirection(const std::string& text) {
  struct Row {
    const char* keyword;
    Direction::Type value;
  };
  static constexpr std::array<Row, 6> kRows = {{
      {"in", Direction::Incoming},
      {"out", Direction::Outgoing},
      {"inout", Direction::IncomingOutgoing},
      {"inpacket", Direction::IncomingPacket},
      {"outpacket", Direction::OutgoingPacket},
      {"inoutpacket", Direction::IncomingOutgoingPacket},
  }};
  const std::string lower = LowerAscii(text);
  // The keyword matches in any case, the value's own name only in its exact spelling.
  for (const Row& row : kRows)
    if (lower == row.keyword || text == types::ToString(row.value))
      return static_cast<std::int32_t>(row.value);
  ThrowInvalidValue(text, "direction");
}

// One port number of a port text; only the upper number of a range can carry a '-', which negates it
// modulo 2^32 as the unsigned conversion does, so only a zero survives the limit then.
std::uint32_t ParsePortNumber(const std::string& piece, const std::string& whole, const char* option) {
  std::size_t digits = 0;
  if (!piece.empty() && (piece[0] == '+' || piece[0] == '-')) digits = 1;
  // Rejects an empty piece and a sign alone, such as the missing upper number in "80-".
  if (digits == piece.size()) ThrowInvalidValue(whole, option);
  for (std::size_t i = digits; i < piece.size(); ++i)
    if (piece[i] < '0' || piece[i] > '9') ThrowInvalidValue(whole, option);
  std::uint32_t value = 0;
  try {
    // Digits alone can still overflow: 4294967296 throws here, while 70000 converts and is stopped
    // by the port limit below.
    value = boost::lexical_cast<std::uint32_t>(piece);
  } catch (const boost::bad_lexical_cast&) {
    ThrowInvalidValue(whole, option);
  }
  if (value > 65535) ThrowInvalidValue(whole, option);
  return value;
}

// Rebuilds the text from the parsed numbers, so "080" is stored as "80". A range splits at its
// first '-'; "80-90" and "80-80" pass, "90-80" is refused. The whole option text comes along only
// for the error message.
quon::types::string16_t ReadPorts(const std::string& ports, const std::string& whole, const char* option) {
  const auto dash = ports.find('-');
  if (dash == std::string::npos)
    return quon::ConvertUtf8ToUtf16(std::to_string(ParsePortNumber(ports, whole, option)));
  const std::uint32_t lower = ParsePortNumber(ports.substr(0, dash), whole, option);
  const std::uint32_t upper = ParsePortNumber(ports.substr(dash + 1), whole, option);
  if (upper < lower) ThrowInvalidValue(whole, option);
  return quon::ConvertUtf8ToUtf16(std::to_string(lower) + "-" + std::to_string(upper));
}

// Uses the parser's std::invalid_argument as the answer no; other exceptions pass through.
bool IsAddressPrefix(const std::string& text) {
  try {
    tools::ParseAddressPrefix(text);
    return true;
  } catch (const std::invalid_argument&) {
    return false;
  }
}

// Zone words are accepted in any case but stored in one spelling, which CheckFamilies relies on
// when it compares them exactly.
quon::types::string16_t ReadRemoteAddress(const std::string& address, const std::string& whole) {
  const std::string lower = LowerAscii(address);
  if (lower == "any") return kAny;
  if (lower == "trusted") return kTrusted;
  if (lower == "local") return kLocal;
  if (lower == "public") return kPublic;
  if (!IsAddressPrefix(address)) ThrowInvalidValue(whole, "remote");
  return quon::ConvertUtf8ToUtf16(address);
}

// Zone names are not accepted on the local side.
quon::types::string16_t ReadLocalAddress(const std::string& address, const std::string& whole) {
  if (LowerAscii(address) == "any") return kAny;
  if (!IsAddressPrefix(address)) ThrowInvalidValue(whole, "local");
  return quon::ConvertUtf8ToUtf16(address);
}

using AddressReader = quon::types::string16_t (*)(const std::string&, const std::string&);

// "address" or "address:ports", split at the last ':'; when either half does not read, the whole text is
// the address (so an IPv6 address alone stays whole). Ports need TCP or UDP.
void ReadEndpoint(const std::string& text, const char* option, AddressReader readAddress,
                  std::int32_t protocol, quon::types::string16_t& ports, quon::types::string16_t& address) {
  const auto colon = text.rfind(':');
  if (colon != std::string::npos) {
    // Both halves go into temporaries first. If the ports read but the address does not, the
    // caller's ports keep their earlier value and the whole text is tried as an address.
    quon::types::string16_t splitPorts;
    quon::types::string16_t splitAddress;
    bool split = true;
    try {
      splitPorts = ReadPorts(text.substr(colon + 1), text, option);
      splitAddress = readAddress(text.substr(0, colon), text);
    } catch (const InvalidSyntaxException&) {
      split = false;
    }
    if (split) {
      // Stands outside the try block, because the catch there would swallow this exception and
      // read the text as an address instead. So "trusted:443" with protocol icmp reports the
      // protocol.
      if (protocol != kProtocolTcp && protocol != kProtocolUdp)
        throw InvalidSyntaxException(FormatMessage(msg::ProtocolShouldBeTcpOrUdp, 0));
      ports = std::move(splitPorts);
      address = std::move(splitAddress);
      return;
    }
  }
  // The ports are not touched here, so they keep the "Any" that ParsePacketRule set. A failure now
  // is final and names the whole text.
  address = readAddress(text, text);
}

bool IsOneOf(const quon::types::string16_t& text, std::initializer_list<const char16_t*> words) {
  for (const char16_t* word : words)
    if (text == quon::types::string16_t(word)) return true;
  return false;
}

void CheckFamilies(const FirewallPacketRule& rule) {
  if (rule.LocalAddress == quon::types::string16_t(kAny) ||
      IsOneOf(rule.RemoteAddress, {kAny, kTrusted, kLocal, kPublic}))
    return;
  const std::string local = quon::ConvertUtf16ToUtf8(rule.LocalAddress);
  const std::string remote = quon::ConvertUtf16ToUtf8(rule.RemoteAddress);
  if (tools::ParseAddressPrefix(local).address.family != tools::ParseAddressPrefix(remote).address.family)
    throw InvalidSyntaxException(FormatMessage(msg::CannotBeUsedTogether2, 0, local, remote));
}

[[noreturn]] void ThrowRuleNotFound() {
  throw TaskManagementException(FormatMessage(msg::PacketRuleNotFound, 0));
}

bool SameAddress(const tools::NetworkAddress& left, const tools::NetworkAddress& right) {
  if (left.family != right.family) return false;
  // An IPv4 address is compared by the lower 32 bits of low; the remaining bits and high are
  // ignored.
  if (left.family == 4) return (left.low & 0xffffffffu) == (right.low & 0xffffffffu);
  return left.low == right.low && left.high == right.high;
}

bool SamePrefix(const tools::NetworkAddressPrefix& left, const tools::NetworkAddressPrefix& right) {
  return left.prefixLength == right.prefixLength && SameAddress(left.address, right.address);
}

// The given address and the stored entries are read alike; a failure of either names the given text.
tools::NetworkAddressPrefix ReadZoneAddress(const std::string& text, const std::string& given) {
  try {
    return tools::ParseAddressPrefix(text);
  } catch (const std::invalid_argument&) {
    ThrowInvalidValue(given, "address");
  }
}

bool EntryEquals(const quon::types::string16_t& entry, const tools::NetworkAddressPrefix& wanted,
                 const std::string& given) {
  return SamePrefix(ReadZoneAddress(quon::ConvertUtf16ToUtf8(entry), given), wanted);
}

[[noreturn]] void ThrowZoneAddressNotFound() {
  throw TaskManagementException(FormatMessage(msg::ZoneAddressNotFound, 0));
}

}  // namespace

// Gives a reference, not a copy, because RunFirewallEdit sends the holder back and the edit has to
// show up in it.
FirewallSettings& CastFirewallSettings(quon::any_struct_t& holder) {
  return HeldStructure<FirewallSettings>(holder);
}

// Reads the texts in a fixed order, as later steps depend on fields set earlier. An empty text
// leaves its field at the default. The position serves only the generated name; the caller does
// the inserting.
FirewallPacketRule ParsePacketRule(const std::string& name, const std::string& action,
                                   const std::string& protocol, const std::string& direction,
                                   const std::string& remote, const std::string& local,
                                   std::uint32_t position) {
  FirewallPacketRule rule;
  // Set before any parsing, so an omitted side or port stays "Any" rather than empty.
  for (quon::types::string16_t* text : {&rule.RemotePorts, &rule.LocalPorts, &rule.FirstFurtherText,
                                        &rule.SecondFurtherText, &rule.RemoteAddress, &rule.LocalAddress})
    *text = kAny;
  rule.Name = quon::ConvertUtf8ToUtf16(name.empty() ? "Packet rule #" + std::to_string(position) : name);
  if (!action.empty()) rule.Action = ParseWord(action, std::array{"allow", "block"}, "action");
  if (!protocol.empty())
    rule.Protocol =
        ParseWord(protocol, std::array{"any", "icmp", "igmp", "tcp", "udp", "icmpv6", "gre"}, "protocol");
  if (!direction.empty()) rule.Direction = ParseDirection(direction);
  // ReadEndpoint checks the protocol when ports are given, so rule.Protocol has to be set before
  // both endpoint calls.
  if (!remote.empty())
    ReadEndpoint(remote, "remote", ReadRemoteAddress, rule.Protocol, rule.RemotePorts, rule.RemoteAddress);
  if (!local.empty())
    ReadEndpoint(local, "local", ReadLocalAddress, rule.Protocol, rule.LocalPorts, rule.LocalAddress);
  // Needs both addresses in their final form, so it comes last.
  CheckFamilies(rule);
  return rule;
}

// Returns a position that is valid in the given list, or throws. With an index, a name is only a
// cross-check, and an empty name skips it. Without one, the name has to match exactly one rule,
// compared with case.
std::uint32_t FindPacketRule(const PacketRuleList& rules, const std::string& name,
                             const std::optional<std::uint32_t>& index) {
  const quon::types::string16_t wanted = quon::ConvertUtf8ToUtf16(name);
  if (index) {
    if (*index >= rules.size()) ThrowRuleNotFound();
    if (!wanted.empty() && rules[*index].Name != wanted) ThrowRuleNotFound();
    return *index;
  }
  std::optional<std::uint32_t> found;
  for (std::uint32_t i = 0; i < rules.size(); ++i) {
    if (rules[i].Name != wanted) continue;
    // The search goes on after the first hit to notice a second: two rules named "web" are
    // refused, and an index is needed to choose between them.
    if (found) throw TaskManagementException(FormatMessage(msg::TooManyPacketRulesWithName1, 0, name));
    found = i;
  }
  if (!found) ThrowRuleNotFound();
  return *found;
}

// Parses both texts directly, so an unreadable one leaves as std::invalid_argument and not as the
// InvalidSyntaxException that Add and Remove throw.
bool SameZoneEntry(const std::string& left, const std::string& right) {
  return SamePrefix(tools::ParseAddressPrefix(left), tools::ParseAddressPrefix(right));
}

namespace zone_list {

// Compares the new address with the entire list before appending, so a refused address leaves the
// list unchanged. The text is stored as typed, but 2001:db8::1 and 2001:0db8::1 count as the same
// entry.
void Add(FirewallZoneList& list, const std::string& address) {
  const tools::NetworkAddressPrefix wanted = ReadZoneAddress(address, address);
  for (const quon::types::string16_t& entry : list)
    if (EntryEquals(entry, wanted, address))
      throw TaskManagementException(FormatMessage(msg::ZoneAddressIsAlreadyPresent, 0));
  list.push_back(quon::ConvertUtf8ToUtf16(address));
}

// With an index, that entry goes, provided a given address equals it. Without one, the first entry
// equal to the address goes. With neither, nothing matches and the call ends as not found.
void Remove(FirewallZoneList& list, const std::string& address, const std::optional<std::uint32_t>& index) {
  std::optional<tools::NetworkAddressPrefix> wanted;
  if (!address.empty()) wanted = ReadZoneAddress(address, address);
  if (index) {
    if (*index >= list.size()) ThrowZoneAddressNotFound();
    if (wanted && !EntryEquals(list[*index], *wanted, address)) ThrowZoneAddressNotFound();
    list.erase(list.begin() + *index);
    return;
  }
  for (auto entry = list.begin(); entry != list.end(); ++entry) {
    if (wanted && EntryEquals(*entry, *wanted, address)) {
      // Erasing invalidates the loop's iterator, so the function has to return at once.
      list.erase(entry);
      return;
    }
  }
  ThrowZoneAddressNotFound();
}

}  // namespace zone_list

// The pointer leads into the given settings and lives no longer than they do. An unknown name
// gives null, which lets each caller throw its own message.
FirewallZoneList* SelectZone(FirewallSettings& settings, const std::string& zone) {
  if (zone == "Trusted") return &settings.TrustedZone;
  if (zone == "Local") return &settings.LocalZone;
  if (zone == "Public") return &settings.PublicZone;
  return nullptr;
}

// Runs one read, one edit and one write. An exception from the edit passes straight to the caller
// and the write never happens, so an edit may throw halfway through its changes. The source name
// and line go along with the service checks.
CommandResult RunFirewallEdit(quon::ITracer* tracer, quon::IServiceLocator* remote, const char* source,
                              const FirewallEdit& edit) {
  TraceSignature(tracer, "Exec");
  const quon::objptr_t<IVeskTaskManager> manager = GetServiceInterface<IVeskTaskManager>(
      remote, {source, __LINE__}, "Cannot get IVeskTaskManager interface");
  const quon::types::string16_t& task = PredefinedTaskName::FirewallManagement;
  TaskInfo info;
  OptionalTaskDetail detail;
  const result_t read = manager->GetTaskInfo(task, info, detail);
  // These two results get messages of their own and so have to be tested before the general check.
  if (read == quon::errNotFound)
    throw UnsupportedProductFunctionException(FormatMessage(msg::FirewallIsNotCertified, 0));
  if (read == quon::errNotSupported)
    throw UnsupportedProductFunctionException(FormatMessage(msg::OperationIsNotAvailableInContainer, 0));
  CheckServiceResult(read, {source, __LINE__}, "Cannot get task info");
  // Runs only after the read has been checked, and changes info.settings in place. The call below
  // then sends the complete settings, not just the difference.
  edit(CastFirewallSettings(info.settings));
  ValidationOutcome outcome;
  OptionalTaskDetail applyDetail;
  const result_t written = manager->ApplyTaskSettings(task, info.settings, outcome, applyDetail);
  // Tested ahead of the general failure, which would otherwise hide the policy as the reason.
  if (written == task_result::BlockedByPolicy)
    throw TaskBlockedByPolicyException(
        FormatMessage(msg::SetTaskSettingsBlockedByPolicy1, 0, quon::ConvertUtf16ToUtf8(task)));
  if (QUON_FAILED(written)) throw TaskManagementException(FormatMessage(msg::CannotSetSettings, 0));
  return {};
}

}  // namespace vesk::remote_actions
