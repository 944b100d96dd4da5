// The network side of the stand-in service: the host's packet filter state as the scenario describes it
// (no kernel firewall is read), the host blocker's list with its expiry times, the device list and the
// web traffic exclusion lists. Each lives in one stored document of section "network", as text lines
// with '|' between the fields:
//
//   firewall-state   FAMILY|TABLE|CHAIN                 a chain without rules (FAMILY ipv4 or ipv6)
//                    FAMILY|TABLE|CHAIN|MATCHES|TARGET|GOTO|RAW|TAG|NAME|EXTRA|ZONE
//                                                       one rule (GOTO and RAW 0 or 1), in chain order
//   blocked-hosts    ADDRESS|BLOCKED|UNBLOCKED[|TEXT]   times in POSIX seconds; a host whose unblock
//                                                       time has passed is no longer listed
//   devices          ID|CLASS|BUS|ID-TEXT|NAME|SYSTEM-DRIVE|PATH|DRIVER
//   web-exclusions   user|TEXT, builtin|TEXT or auto|TEXT
//
// Allowed hosts and the cleared automatic exclusions are stored back, so they stay so after a restart.
#pragma once

#include <mutex>
#include <string>

#include "platform/service/store/document_store.h"
#include "quon/object/object.h"
#include "vesk_common/interfaces/device_list_provider.h"
#include "vesk_common/interfaces/firewall_state.h"
#include "vesk_common/interfaces/host_blocker_state.h"
#include "vesk_common/interfaces/web_av_info_provider.h"

namespace service {

class NetworkState final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IFirewallState,
                                    vesk::host_blocker::IHostBlockerState, vesk::IDeviceListProvider,
                                    vesk::IWebAvInfoProvider> {
 public:
  // `documents` must outlive this object.
  explicit NetworkState(store::DocumentStore& documents) : documents_(documents) {}

  result_t GetState(std::uint32_t family, const quon::types::string8_t& table,
                    vesk::FirewallStateChains& chains) override;

  result_t GetBlockedHosts(vesk::BlockedHostList& hosts) override;
  // errNotFound when no listed host lies in any of `hosts`; errAccessDenied for a caller who is no
  // administrator.
  result_t AllowHosts(const vesk::host_blocker::HostsToAllow& hosts,
                      const vesk::host_blocker::AllowOptions& options) override;

  result_t GetDeviceIds(vesk::DeviceIdList& ids) override;
  // errNotFound for an identifier the list does not hold.
  result_t GetDeviceInfo(const std::uint64_t& id, vesk::DeviceInfo& info) override;

  result_t GetAutoExclusions(vesk::ExclusionList& list) override;
  result_t GetBuiltinExclusions(vesk::ExclusionList& list) override;
  result_t GetUserExclusions(vesk::ExclusionList& list) override;
  result_t ClearAutoExclusions() override;

 private:
  result_t Exclusions(const std::string& kind, vesk::ExclusionList& list);
  std::string Read(const char* key) const;
  void Write(const char* key, const std::string& text);

  store::DocumentStore& documents_;
  std::mutex mutex_;
};

}  // namespace service
