// The client's stand-ins of the service's information providers.
#pragma once

#include "platform/remoting/marshal.h"
#include "vesk_common/interfaces/app_info_provider.h"
#include "vesk_common/interfaces/inventory_info_provider.h"

namespace remoting {

// Forwards information queries to the service, each as one call whose slot is found at compile
// time from the member pointer.
class AppInfoProviderProxy final : public Proxy<vesk::AppInfoProvider> {
 public:
  using Proxy::Proxy;
  using I = vesk::AppInfoProvider;

  // The structure travels both ways, so what the caller left in it is sent too. A null `info`
  // sends just a zero presence byte.
  result_t GetApplicationInfo(vesk::ApplicationInfo* info) override {
    return Call<&I::GetApplicationInfo>(info);
  }
};

class InventoryInfoProviderProxy final : public Proxy<vesk::IInventoryInfoProvider> {
 public:
  using Proxy::Proxy;
  using I = vesk::IInventoryInfoProvider;

  result_t GetInventory(vesk::InventoryInfo* inventory) override { return Call<&I::GetInventory>(inventory); }
};

}  // namespace remoting
