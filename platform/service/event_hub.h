// The service's event subscription: keeps the subscribers with their filters and delivers every
// published event, in publishing order, to each subscriber whose filter it passes, once it is stored.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <span>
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

  // Stores a group of published events in one transaction, on the hub's storer thread, with what
  // `alongside` writes; false when they could not be stored (the sink says why), and then nobody is
  // told of them. An event is kept before anyone is told of it. Set before anything is published;
  // without a sink (a scan's own stream) events are delivered as they come.
  // `catchUp` runs on the storer thread whenever it has handed everything it stored to delivery and
  // nothing waits to be stored: the store's own upkeep, kept off the way from storing to delivery.
  using StoreSink = std::function<bool(std::span<const vesk::Event>, const std::function<void()>& alongside)>;
  void SetStoreSink(StoreSink sink, std::function<void()> catchUp = {});

  // A group closes when the storer is free to store it or holds this many events; the events of one
  // change are never parted.
  static constexpr std::size_t kGroupEvents = 4096;

  // Queues the event; storing and delivery run on the hub's own threads, so neither a slow disk nor a
  // slow receiver holds up the publisher.
  void Publish(vesk::Event event);
  // The events of a change too large for one group, published in parts: each part is stored and
  // delivered as soon as it can be, and the change that closes them is stored only when every part
  // was; otherwise it is refused, and the parts stored before stay.
  struct Parts {
    std::shared_ptr<bool> lost = std::make_shared<bool>(false);
  };
  void PublishPart(const Parts& parts, std::vector<vesk::Event> events);
  bool PublishClosingChange(const Parts& parts, std::vector<vesk::Event> events,
                            std::function<void()> alsoStore);
  // The events of one change, stored in the transaction that runs `alsoStore` (the change itself);
  // waits for the commit. False when they could not be stored: then neither they nor the change are.
  bool PublishChange(std::vector<vesk::Event> events, std::function<void()> alsoStore);
  // Waits until every event published so far was stored and handed to its receivers, or dropped.
  void Drain();
  // Ends delivery and lets go of every receiver; what was published before is still stored. Safe to
  // repeat.
  void Shutdown();
  std::size_t SubscriberCount();

 private:
  struct Subscriber {
    quon::objptr_t<vesk::IRemoteEventsReceiver> receiver;
    vesk::EventFilter filter;
  };

  // Events published together: those of one change, with what is stored with them and who waits, a
  // part of a change, or events published one by one.
  struct Pending {
    std::vector<vesk::Event> events;
    std::function<void()> alsoStore;
    std::shared_ptr<std::promise<bool>> stored;
    // Of parts and the change closing them: whether a part was not stored. Only the storer uses it.
    std::shared_ptr<bool> partLost;
  };

  void StoreLoop();
  // Stores the group with what its changes store alongside, tells who waits, and queues what was
  // stored for delivery; called and returns with `lock` held.
  void StoreGroup(std::vector<Pending>& group, std::unique_lock<std::mutex>& lock);
  // Takes the changes whose parts were not all stored out of the group, refused.
  static void RefuseUnfinished(std::vector<Pending>& group);
  bool Queue(Pending pending);
  // Runs the store's upkeep; called and returns with `lock` held.
  void CatchUp(std::unique_lock<std::mutex>& lock);
  void DeliveryLoop();
  void Deliver(const std::vector<std::vector<vesk::Event>>& stored);
  void Drop(const std::shared_ptr<Subscriber>& subscriber);
  // Lets go of the subscribers whose connection ended.
  void DropDisconnected();

  const Scenario& scenario_;
  StoreSink storeSink_;
  std::function<void()> catchUp_;
  std::mutex mutex_;
  std::condition_variable changed_;
  // Published, not yet stored.
  std::deque<Pending> unstored_;
  bool storing_ = false;
  // Stored, to be delivered, as the groups were.
  std::vector<std::vector<vesk::Event>> queue_;
  bool delivering_ = false;
  bool stopping_ = false;
  std::vector<std::shared_ptr<Subscriber>> subscribers_;
  std::thread storer_;
  std::thread delivery_;
};

}  // namespace service
