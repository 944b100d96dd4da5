// The client's stand-ins of the service's firewall state, host blocker, device list and web exclusion
// interfaces.
#pragma once

#include "platform/remoting/marshal.h"
#include "vesk_common/interfaces/device_list_provider.h"
#include "vesk_common/interfaces/firewall_state.h"
#include "vesk_common/interfaces/host_blocker_state.h"
#include "vesk_common/interfaces/web_av_info_provider.h"

namespace remoting {

// Forwards network state queries and changes to the service, one call per method. The parameter
// types alone decide the traffic: values and const references go in, while plain references go in
// and are overwritten from the answer. When no answer arrives, those references keep what they
// held before the call.
class FirewallStateProxy final : public Proxy<vesk::IFirewallState> {
 public:
  using Proxy::Proxy;
  using I = vesk::IFirewallState;

  // `family` and `table` select what is asked for. `chains` is read from the answer even when the
  // service's own result is a failure, so check the result before using it.
  result_t GetState(std::uint32_t family, const quon::types::string8_t& table,
                    vesk::FirewallStateChains& chains) override {
    return Call<&I::GetState>(family, table, chains);
  }
};

class HostBlockerStateProxy final : public Proxy<vesk::host_blocker::IHostBlockerState> {
 public:
  using Proxy::Proxy;
  using I = vesk::host_blocker::IHostBlockerState;

  result_t GetBlockedHosts(vesk::BlockedHostList& hosts) override { return Call<&I::GetBlockedHosts>(hosts); }
  // Both arguments are const references, so no value comes back beyond the result code.
  result_t AllowHosts(const vesk::host_blocker::HostsToAllow& hosts,
                      const vesk::host_blocker::AllowOptions& options) override {
    return Call<&I::AllowHosts>(hosts, options);
  }
};

class DeviceListProviderProxy final : public Proxy<vesk::IDeviceListProvider> {
 public:
  using Proxy::Proxy;
  using I = vesk::IDeviceListProvider;

  result_t GetDeviceIds(vesk::DeviceIdList& ids) override { return Call<&I::GetDeviceIds>(ids); }
  // `id` is a reference only by signature: the number itself is written into the request, and
  // nothing is read back into it.
  result_t GetDeviceInfo(const std::uint64_t& id, vesk::DeviceInfo& info) override {
    return Call<&I::GetDeviceInfo>(id, info);
  }
};

class WebAvInfoProviderProxy final : public Proxy<vesk::IWebAvInfoProvider> {
 public:
  using Proxy::Proxy;
  using I = vesk::IWebAvInfoProvider;

  result_t GetAutoExclusions(vesk::ExclusionList& list) override { return Call<&I::GetAutoExclusions>(list); }
  result_t GetBuiltinExclusions(vesk::ExclusionList& list) override {
    return Call<&I::GetBuiltinExclusions>(list);
  }
  result_t GetUserExclusions(vesk::ExclusionList& list) override { return Call<&I::GetUserExclusions>(list); }
  // With no arguments the request payload is empty, and an answer holds just the result code.
  result_t ClearAutoExclusions() override { return Call<&I::ClearAutoExclusions>(); }
};

}  // namespace remoting
