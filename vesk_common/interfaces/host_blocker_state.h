// The product service's host blocker: the hosts blocked after attacks and their unblocking, as the
// blocked-hosts actions call it and the transport carries it.
#pragma once

#include <cstdint>
#include <tuple>

#include "quon/base/allocator.h"
#include "quon/base/interfaces.h"
#include "quon/containers/optional.h"
#include "quon/containers/vector.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/network_records.h"

namespace vesk {

using BlockedHostList = quon::types::vector_t<BlockedHost, quon::abi_v1_allocator>;

}  // namespace vesk

namespace vesk::host_blocker {

// A host or network to unblock: every blocked address equal to `address` under `mask`.
struct HostToAllow {
  NetworkAddress address;
  NetworkAddress mask;
};

using HostsToAllow = quon::types::vector_t<HostToAllow, quon::abi_v1_allocator>;

struct AllowOptions {
  std::int32_t value = 1;
  quon::optional<quon::types::string16_t> text;
};

inline auto WireFields(HostToAllow& r) { return std::tie(r.address, r.mask); }
inline auto WireFields(AllowOptions& r) { return std::tie(r.value, r.text); }

class IHostBlockerState : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0xe3d2d102;

  // The hosts blocked now, into the empty `hosts`.
  virtual result_t GetBlockedHosts(BlockedHostList& hosts) = 0;  // 3
  // errNotFound (0x8000004c) when none of `hosts` was blocked.
  virtual result_t AllowHosts(const HostsToAllow& hosts, const AllowOptions& options) = 0;  // 4

 protected:
  ~IHostBlockerState() = default;
};

}  // namespace vesk::host_blocker

template <>
struct quon::remoting::WireDeclaration<vesk::host_blocker::IHostBlockerState> {
  static constexpr const char* name = "HostBlockerState";
  using I = vesk::host_blocker::IHostBlockerState;
  using Slots = SlotList<Slot<3, &I::GetBlockedHosts, "GetBlockedHosts", SlotAccess::Query>,
                         Slot<4, &I::AllowHosts, "AllowHosts", SlotAccess::Change>>;
};
