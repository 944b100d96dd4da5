// The client's stand-in of the service's threats information provider.
#pragma once

#include "platform/remoting/marshal.h"
#include "vesk_common/interfaces/threats_info_provider.h"

namespace remoting {

class ThreatsInfoProviderProxy final : public Proxy<vesk::IVeskThreatsInfoProvider> {
 public:
  using Proxy::Proxy;
  using I = vesk::IVeskThreatsInfoProvider;

  result_t GetThreats(vesk::ThreatList& threats) override { return Call<&I::GetThreats>(threats); }
};

}  // namespace remoting
