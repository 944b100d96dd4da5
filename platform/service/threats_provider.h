// The service's current threats: what its scans detected while it runs, oldest first.
#pragma once

#include "platform/service/scan_tasks.h"
#include "quon/base/objptr.h"
#include "quon/object/object.h"
#include "vesk_common/interfaces/threats_info_provider.h"

namespace service {

class ThreatsProvider final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IVeskThreatsInfoProvider> {
 public:
  explicit ThreatsProvider(ScanFactories* scans) : scans_(scans) {}

  result_t GetThreats(vesk::ThreatList& threats) override;

 private:
  quon::objptr_t<ScanFactories> scans_;
};

}  // namespace service
