// The network interfaces of the stand-in service, read from and written to their stored documents.
#include "platform/service/network_state.h"

#include <ctime>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/service/settings_handlers.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "vesk_common/tools/address_parsing.h"

namespace service {
namespace {

// Answers queries about the network from four text documents in the store, parsed anew on each
// call, so nothing is cached between calls. Read fetches a document, Records and Split cut it into
// lines and fields, and Field, Number and Flag turn fields into values, tolerating short or
// malformed records. AllowHosts and ClearAutoExclusions go further: they filter the lines and
// write the whole document back. The methods hold mutex_ from their read to their end, so a
// rewrite cannot lose another's change.
constexpr const char* kSection = "network";
constexpr const char* kFirewallKey = "firewall-state";
constexpr const char* kBlockedKey = "blocked-hosts";
constexpr const char* kDevicesKey = "devices";
constexpr const char* kExclusionsKey = "web-exclusions";

using Fields = std::vector<std::string>;

// Keeps empty fields, since positions carry the meaning: "a||b" gives "a", "" and "b", and a
// trailing bar gives a last empty field. There is no escape, so a field cannot itself contain a
// bar. The result has at least one field, even for an empty line.
Fields Split(const std::string& line) {
  Fields fields;
  std::size_t start = 0;
  for (std::size_t bar; (bar = line.find('|', start)) != std::string::npos; start = bar + 1)
    fields.push_back(line.substr(start, bar - start));
  fields.push_back(line.substr(start));
  return fields;
}

// The lines of a document that are not empty, split into their fields.
std::vector<Fields> Records(const std::string& text) {
  std::vector<Fields> records;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty()) records.push_back(Split(line));
  return records;
}

// Lets a record end early: a field past its end reads as empty text, which Number turns into 0 and
// Flag into false.
std::string Field(const Fields& fields, std::size_t index) {
  return index < fields.size() ? fields[index] : "";
}

// A stored number that is not one counts as 0: the documents come from test scenarios.
std::uint64_t Number(const std::string& text) {
  try {
    // Base 0 takes the base from the prefix: "0x10" is 16, "010" is 8 and "10" is 10. Text after
    // the digits is ignored, so "12ab" is 12; a value too large for 64 bits throws and ends as 0.
    return text.empty() ? 0 : std::stoull(text, nullptr, 0);
  } catch (const std::exception&) {
    return 0;
  }
}

// Exact and case-sensitive: "true" or "Yes" counts as false.
bool Flag(const std::string& text) { return text == "1" || text == "yes"; }

quon::types::string8_t Text8(const std::string& text) { return quon::types::string8_t(text); }

quon::types::string16_t Text16(const std::string& text) { return quon::ConvertUtf8ToUtf16(text); }

// Compares the bits that the mask selects, on both sides, so the allowed address may have host
// bits set. With mask 0xffffff00, low parts 0x0a000105 and 0x0a0001ff both become 0x0a000100 and
// match. For family 4 only the lower 32 bits of the low mask count, so whatever stands above them
// cannot spoil a match.
bool Inside(const vesk::NetworkAddress& host, const vesk::host_blocker::HostToAllow& allowed) {
  if (host.family != allowed.address.family) return false;
  const std::uint64_t lowMask = host.family == 4 ? (allowed.mask.low & 0xffffffffu) : allowed.mask.low;
  return (host.low & lowMask) == (allowed.address.low & lowMask) &&
         (host.high & allowed.mask.high) == (allowed.address.high & allowed.mask.high);
}

std::int64_t Now() { return static_cast<std::int64_t>(std::time(nullptr)); }

// The second of the unblock time itself already counts as expired. A record with a missing or
// unreadable unblock time reads as 0 and is therefore expired too.
bool Expired(const Fields& host) { return static_cast<std::int64_t>(Number(Field(host, 2))) <= Now(); }

}  // namespace

// A document that was never stored reads as empty text and so as no records. The caller must
// already hold mutex_; locking here would deadlock, as the mutex is not recursive.
std::string NetworkState::Read(const char* key) const {
  const std::optional<store::Bytes> stored = documents_.Get(kSection, key);
  return stored ? std::string(stored->begin(), stored->end()) : std::string();
}

// Replaces the whole document, so the caller must pass all lines that are to stay, and must hold
// mutex_ since before it read them.
void NetworkState::Write(const char* key, const std::string& text) {
  documents_.Put(kSection, key, store::Bytes(text.begin(), text.end()));
}

// Adds to the chains the caller passes in, without clearing them, and groups records by chain
// name, so the rules of one chain need not stand on adjacent lines.
result_t NetworkState::GetState(std::uint32_t family, const quon::types::string8_t& table,
                                vesk::FirewallStateChains& chains) {
  const std::string familyWord = family == vesk::kFirewallFamilyIpv6 ? "ipv6" : "ipv4";
  const std::string tableName(table.view());
  // Any family but IPv6 got the word "ipv4" above; this check keeps an unknown one from being
  // answered with IPv4 records.
  if (family != vesk::kFirewallFamilyIpv4 && family != vesk::kFirewallFamilyIpv6)
    return quon::errInvalidArgument;
  std::lock_guard lock(mutex_);
  for (const Fields& record : Records(Read(kFirewallKey))) {
    if (Field(record, 0) != familyWord || Field(record, 1) != tableName) continue;
    const quon::types::string8_t chainName = Text8(Field(record, 2));
    vesk::FirewallStateChain* chain = nullptr;
    for (vesk::FirewallStateChain& known : chains)
      if (known.name == chainName) chain = &known;
    if (!chain) {
      chains.push_back(vesk::FirewallStateChain{chainName, {}});
      // This pointer is good until the next push_back may move the chains, which is why the chain
      // is looked up again for each record.
      chain = &chains.back();
    }
    // Three fields announce a chain without rules: "ipv4|filter|INPUT" creates INPUT and stops
    // here, while a fourth field, even an empty one, makes the record a rule.
    if (record.size() <= 3) continue;
    chain->rules.push_back(vesk::FirewallStateRule{
        Text8(Field(record, 3)), Text8(Field(record, 4)), Flag(Field(record, 5)), Flag(Field(record, 6)),
        Text8(Field(record, 7)), Text8(Field(record, 8)), Text8(Field(record, 9)), Text8(Field(record, 10))});
  }
  return quon::sOk;
}

result_t NetworkState::GetBlockedHosts(vesk::BlockedHostList& hosts) {
  std::lock_guard lock(mutex_);
  for (const Fields& record : Records(Read(kBlockedKey))) {
    if (Expired(record)) continue;
    vesk::BlockedHost host;
    try {
      host.address = vesk::tools::ParseAddress(Field(record, 0));
    } catch (const std::invalid_argument&) {
      // One unreadable address costs its own entry, not the whole list.
      continue;
    }
    host.blockTime = static_cast<std::int64_t>(Number(Field(record, 1)));
    host.unblockTime = static_cast<std::int64_t>(Number(Field(record, 2)));
    host.text = Text8(Field(record, 3));
    hosts.push_back(host);
  }
  return quon::sOk;
}

// Filters the stored lines in one pass: a line is dropped when its host is allowed or its time has
// passed, and kept otherwise. Success needs at least one match that was still blocked.
result_t NetworkState::AllowHosts(const vesk::host_blocker::HostsToAllow& hosts,
                                  const vesk::host_blocker::AllowOptions&) {
  if (!CallerIsAdministrator()) return quon::errAccessDenied;
  std::lock_guard lock(mutex_);
  std::string kept;
  bool allowed = false;
  // Walks the raw lines instead of Records, so that a kept line goes back exactly as it was
  // stored.
  std::istringstream lines(Read(kBlockedKey));
  for (std::string line; std::getline(lines, line);) {
    if (line.empty()) continue;
    const Fields record = Split(line);
    bool unblock = false;
    try {
      const vesk::NetworkAddress address = vesk::tools::ParseAddress(Field(record, 0));
      // An address that does not parse throws before this loop and leaves unblock false, so its
      // line stays until it expires.
      for (const auto& host : hosts) unblock = unblock || Inside(address, host);
    } catch (const std::invalid_argument&) {
    }
    // An expired entry is no longer blocked, so allowing it finds nothing; it is dropped all the same.
    if (unblock && !Expired(record)) allowed = true;
    if (!unblock && !Expired(record)) kept += line + "\n";
  }
  // Returning before the write leaves the document as it was, expired lines included.
  if (!allowed) return quon::errNotFound;
  Write(kBlockedKey, kept);
  return quon::sOk;
}

result_t NetworkState::GetDeviceIds(vesk::DeviceIdList& ids) {
  std::lock_guard lock(mutex_);
  // Goes through Number as GetDeviceInfo does, so an identifier listed here finds its record
  // there, whether stored as decimal or with a 0x prefix.
  for (const Fields& record : Records(Read(kDevicesKey))) ids.push_back(Number(Field(record, 0)));
  return quon::sOk;
}

// The first record with the identifier wins, and info is written only once one is found.
result_t NetworkState::GetDeviceInfo(const std::uint64_t& id, vesk::DeviceInfo& info) {
  std::lock_guard lock(mutex_);
  for (const Fields& record : Records(Read(kDevicesKey))) {
    if (Number(Field(record, 0)) != id) continue;
    info.deviceClass = static_cast<std::uint32_t>(Number(Field(record, 1)));
    info.bus = static_cast<std::uint32_t>(Number(Field(record, 2)));
    info.id = Text16(Field(record, 3));
    info.name = Text16(Field(record, 4));
    info.systemDrive = Flag(Field(record, 5));
    info.path = Text8(Field(record, 6));
    info.driver = Text8(Field(record, 7));
    return quon::sOk;
  }
  return quon::errNotFound;
}

// Appends to the caller's list, in stored order; the kind must match the first field exactly.
result_t NetworkState::Exclusions(const std::string& kind, vesk::ExclusionList& list) {
  std::lock_guard lock(mutex_);
  for (const Fields& record : Records(Read(kExclusionsKey)))
    if (Field(record, 0) == kind) list.push_back(Text16(Field(record, 1)));
  return quon::sOk;
}

result_t NetworkState::GetAutoExclusions(vesk::ExclusionList& list) { return Exclusions("auto", list); }

result_t NetworkState::GetBuiltinExclusions(vesk::ExclusionList& list) { return Exclusions("builtin", list); }

result_t NetworkState::GetUserExclusions(vesk::ExclusionList& list) { return Exclusions("user", list); }

result_t NetworkState::ClearAutoExclusions() {
  if (!CallerIsAdministrator()) return quon::errAccessDenied;
  std::lock_guard lock(mutex_);
  std::string kept;
  std::istringstream lines(Read(kExclusionsKey));
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && Field(Split(line), 0) != "auto") kept += line + "\n";
  // Written even when no line was automatic, so clearing an already clear list succeeds as well.
  Write(kExclusionsKey, kept);
  return quon::sOk;
}

}  // namespace service
