// The stand-ins of the service's event subscription (on the client) and of the subscriber's receiver
// (on the service, which calls it back).
#pragma once

#include "platform/remoting/marshal.h"
#include "vesk_common/interfaces/event_subscription.h"

namespace remoting {

class EventsSubscriptionProxy final : public Proxy<vesk::IRemoteEventsSubscription> {
 public:
  using Proxy::Proxy;
  using I = vesk::IRemoteEventsSubscription;

  result_t Subscribe(vesk::IRemoteEventsReceiver* receiver, const vesk::EventFilter& filter,
                     vesk::OptionalSubscriptionNote& note) override {
    return Call<&I::Subscribe>(receiver, filter, note);
  }
  result_t Unsubscribe(vesk::IRemoteEventsReceiver* receiver) override {
    return Call<&I::Unsubscribe>(receiver);
  }
};

class EventsReceiverProxy final : public Proxy<vesk::IRemoteEventsReceiver> {
 public:
  using Proxy::Proxy;
  using I = vesk::IRemoteEventsReceiver;

  result_t OnMessageReceive(const vesk::Event& event) override { return Call<&I::OnMessageReceive>(event); }
  result_t GetReceiverName(quon::types::string16_t& name) const override {
    return Call<&I::GetReceiverName>(name);
  }
};

}  // namespace remoting
