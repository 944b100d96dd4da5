// The service's event subscription: keeps the subscribers with their filters and delivers every
// published event, in publishing order, to each subscriber whose filter it passes.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/service/scenario.h"
#include "quon/base/objptr.h"
#include "quon/object/object.h"
#include "vesk_common/interfaces/event_subscription.h"

namespace service {

class EventHub final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::IRemoteEventsSubscription> {
 public:
  explicit EventHub(const Scenario& scenario);
  ~EventHub() override;

  // Subscribing again replaces the receiver's filter.
  result_t Subscribe(vesk::IRemoteEventsReceiver* receiver, const vesk::EventFilter& filter,
                     vesk::OptionalSubscriptionNote& note) override;
  result_t Unsubscribe(vesk::IRemoteEventsReceiver* receiver) override;

  // Called with every published event on the publisher's thread before the event is queued, so that
  // an event is kept before anyone is told of it. Set before anything is published.
  using PublishSink = std::function<void(const vesk::Event&)>;
  void SetPublishSink(PublishSink sink) { publishSink_ = std::move(sink); }

  // Queues the event; delivery runs on the hub's own thread, so a slow receiver never holds up the
  // publisher.
  void Publish(vesk::Event event);
  // Waits until every event published so far was handed to its receivers.
  void Drain();
  // Ends delivery and lets go of every receiver. Safe to repeat.
  void Shutdown();
  std::size_t SubscriberCount();

 private:
  struct Subscriber {
    quon::objptr_t<vesk::IRemoteEventsReceiver> receiver;
    vesk::EventFilter filter;
  };

  void DeliveryLoop();
  void Deliver(const vesk::Event& event);
  void Drop(const std::shared_ptr<Subscriber>& subscriber);
  // Lets go of the subscribers whose connection ended.
  void DropDisconnected();

  const Scenario& scenario_;
  PublishSink publishSink_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<vesk::Event> queue_;
  bool delivering_ = false;
  bool stopping_ = false;
  std::vector<std::shared_ptr<Subscriber>> subscribers_;
  std::thread delivery_;
};

}  // namespace service
