// The product service's list of current threats, as the status report reads it and the transport
// carries it.
#pragma once

#include <tuple>

#include "quon/base/interfaces.h"
#include "quon/containers/vector.h"
#include "quon/datetime/datetime.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/info_records.h"

namespace vesk {

// One threat the product knows of.
struct ThreatInfo {
  quon::types::string16_t type;
  quon::types::string16_t threatId;
  quon::types::string16_t path;
  quon::types::string16_t action;
  quon::types::string16_t componentId;
  quon::types::string16_t state;
  datetime_t date{};
};

using ThreatList = quon::types::vector_t<ThreatInfo>;

class IVeskThreatsInfoProvider : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x2825556c;

  // Fills the empty `threats` in the provider's order.
  virtual result_t GetThreats(ThreatList& threats) = 0;  // 3

 protected:
  ~IVeskThreatsInfoProvider() = default;
};

inline auto WireFields(ThreatInfo& r) {
  return std::tie(r.type, r.threatId, r.path, r.action, r.componentId, r.state, r.date);
}

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IVeskThreatsInfoProvider> {
  static constexpr const char* name = "ThreatsInfoProvider";
  using I = vesk::IVeskThreatsInfoProvider;
  using Slots = SlotList<Slot<3, &I::GetThreats, "GetThreats", SlotAccess::Query>>;
};
