// The product service's event subscription and the receiver through which it delivers events, as the
// waiting actions use them and the transport carries them.
#pragma once

#include <cstdint>
#include <tuple>

#include "quon/base/interfaces.h"
#include "quon/containers/optional.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/event_records.h"

namespace vesk {

// Implemented by the subscriber; the service calls it from a thread of the transport.
class IRemoteEventsReceiver : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x4b36aded;

  virtual result_t OnMessageReceive(const Event& event) = 0;                  // 3
  virtual result_t GetReceiverName(quon::types::string16_t& name) const = 0;  // 4

 protected:
  ~IRemoteEventsReceiver() = default;
};

// The trailing optional out-record of Subscribe; callers pass it empty and discard it.
struct SubscriptionNote {
  std::int32_t code = 0;
  quon::types::string16_t text;
};
using OptionalSubscriptionNote = quon::optional<SubscriptionNote>;

inline auto WireFields(SubscriptionNote& r) { return std::tie(r.code, r.text); }

// Messages name it IEventSubscriber.
class IRemoteEventsSubscription : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x3a110e55;

  // From then on every event that passes `filter` goes to `receiver`, in the order the events arose.
  virtual result_t Subscribe(IRemoteEventsReceiver* receiver, const EventFilter& filter,
                             OptionalSubscriptionNote& note) = 0;     // 3
  virtual result_t Unsubscribe(IRemoteEventsReceiver* receiver) = 0;  // 4

 protected:
  ~IRemoteEventsSubscription() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IRemoteEventsReceiver> {
  using I = vesk::IRemoteEventsReceiver;
  using Slots = SlotList<OneWaySlot<3, &I::OnMessageReceive>, Slot<4, &I::GetReceiverName>>;
};

template <>
struct quon::remoting::WireDeclaration<vesk::IRemoteEventsSubscription> {
  static constexpr const char* name = "EventSubscription";
  using I = vesk::IRemoteEventsSubscription;
  using Slots = SlotList<Slot<3, &I::Subscribe, "Subscribe", SlotAccess::Query>,
                         Slot<4, &I::Unsubscribe, "Unsubscribe", SlotAccess::Query>>;
};
