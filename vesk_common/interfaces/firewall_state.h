// The product service's view of the host's kernel packet filter, table by table, as the firewall query
// reads it and the transport carries it.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "quon/base/allocator.h"
#include "quon/base/interfaces.h"
#include "quon/containers/vector.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/strings/string.h"

namespace vesk {

struct FirewallStateRule {
  quon::types::string8_t matches;
  // The jump or goto target; of a raw rule, the whole rule text.
  quon::types::string8_t target;
  bool isGoto = false;
  bool raw = false;
  quon::types::string8_t tag;
  quon::types::string8_t name;
  quon::types::string8_t extra;
  quon::types::string8_t zone;
};

struct FirewallStateChain {
  quon::types::string8_t name;
  quon::types::vector_t<FirewallStateRule, quon::abi_v1_allocator> rules;
};

using FirewallStateChains = quon::types::vector_t<FirewallStateChain, quon::abi_v1_allocator>;

inline auto WireFields(FirewallStateRule& r) {
  return std::tie(r.matches, r.target, r.isGoto, r.raw, r.tag, r.name, r.extra, r.zone);
}
inline auto WireFields(FirewallStateChain& r) { return std::tie(r.name, r.rules); }

// The families of GetState.
inline constexpr std::uint32_t kFirewallFamilyIpv4 = 0;
inline constexpr std::uint32_t kFirewallFamilyIpv6 = 1;

// A call is known by the table it reads, "ipv4/filter" or "ipv6/nat".
struct FirewallTableKey {
  static std::string Of(std::uint32_t family, const quon::types::string8_t& table) {
    return std::string(family == kFirewallFamilyIpv6 ? "ipv6" : "ipv4") + "/" + std::string(table.view());
  }
};

class IFirewallState : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x098bc9c4;

  // The chains of `table` ("filter", "mangle" or "nat") of `family`, in the kernel's order, into the
  // empty `chains`.
  virtual result_t GetState(std::uint32_t family, const quon::types::string8_t& table,
                            FirewallStateChains& chains) = 0;  // 3

 protected:
  ~IFirewallState() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IFirewallState> {
  static constexpr const char* name = "FirewallState";
  using I = vesk::IFirewallState;
  using Slots = SlotList<Slot<3, &I::GetState, "GetState", SlotAccess::Query, vesk::FirewallTableKey>>;
};
