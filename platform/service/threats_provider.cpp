// The threats information provider of the stand-in service.
#include "platform/service/threats_provider.h"

#include <utility>

#include "platform/service/store/stored_text.h"
#include "quon/datetime/datetime.h"
#include "quon/result/codes.h"
#include "vesk_common/types/enum_name_registry.h"

namespace service {
namespace {

// Paths are bytes: what is not UTF-8 in them shows as U+FFFD rather than failing the whole list.
quon::types::string16_t Text16(const std::string& text) { return store::FromStoredText(text); }

datetime_t FromPosixSeconds(std::int64_t seconds) {
  return datetime_t{quon::datetime::kPosixEpochTicks + seconds * quon::datetime::kTicksPerSecond};
}

}  // namespace

result_t ThreatsProvider::GetThreats(vesk::ThreatList& threats) {
  threats.clear();
  for (const Detection& detection : scans_->Detections().List()) {
    vesk::ThreatInfo threat;
    threat.type =
        Text16(vesk::types::ToString(static_cast<vesk::types::DetectType::Type>(detection.detectType)));
    threat.threatId = Text16(detection.detectName);
    threat.path = Text16(detection.path);
    threat.action = Text16(detection.action);
    threat.componentId = Text16(detection.taskName);
    threat.state = Text16(detection.state);
    threat.date = FromPosixSeconds(detection.seconds);
    threats.push_back(std::move(threat));
  }
  return quon::sOk;
}

}  // namespace service
