// Event delivery of the stand-in service.
#include "platform/service/event_hub.h"

#include <algorithm>
#include <utility>

#include "platform/remoting/endpoint.h"
#include "platform/remoting/proxy_base.h"
#include "platform/service/event_filtering.h"
#include "quon/remoting/results.h"
#include "quon/result/codes.h"

namespace service {

EventHub::EventHub(const Scenario& scenario) : scenario_(scenario) {
  delivery_ = std::thread([this] { DeliveryLoop(); });
}

EventHub::~EventHub() { Shutdown(); }

result_t EventHub::Subscribe(vesk::IRemoteEventsReceiver* receiver, const vesk::EventFilter& filter,
                             vesk::OptionalSubscriptionNote&) {
  if (!receiver) return quon::errInvalidArgument;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return quon::errInvalidState;
    const auto known = std::find_if(subscribers_.begin(), subscribers_.end(), [&](const auto& subscriber) {
      return subscriber->receiver.Get() == receiver;
    });
    // A delivery in progress keeps reading the old one.
    if (known != subscribers_.end()) {
      *known = std::make_shared<Subscriber>(Subscriber{(*known)->receiver, filter});
      return quon::sOk;
    }
    subscribers_.push_back(std::make_shared<Subscriber>(Subscriber{quon::objptr_t(receiver), filter}));
  }
  // A client that leaves without unsubscribing must not be kept until an event passes its filter. The
  // listener may run at once (the connection already ended), so the hub's lock is not held here.
  if (auto* proxy = dynamic_cast<remoting::ProxyBase*>(receiver))
    proxy->GetEndpoint()->WhenClosed(this,
                                     [hub = quon::objptr_t<EventHub>(this)] { hub->DropDisconnected(); });
  return quon::sOk;
}

result_t EventHub::Unsubscribe(vesk::IRemoteEventsReceiver* receiver) {
  std::shared_ptr<Subscriber> removed;
  std::lock_guard lock(mutex_);
  const auto found = std::find_if(subscribers_.begin(), subscribers_.end(), [&](const auto& subscriber) {
    return subscriber->receiver.Get() == receiver;
  });
  if (found == subscribers_.end()) return quon::errNotFound;
  removed = std::move(*found);
  subscribers_.erase(found);
  return quon::sOk;
}

void EventHub::Publish(vesk::Event event) {
  if (publishSink_) publishSink_(event);
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    queue_.push_back(std::move(event));
  }
  changed_.notify_all();
}

void EventHub::Drain() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return stopping_ || (queue_.empty() && !delivering_); });
}

void EventHub::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (delivery_.joinable() && delivery_.get_id() != std::this_thread::get_id()) delivery_.join();
  std::vector<std::shared_ptr<Subscriber>> released;
  std::lock_guard lock(mutex_);
  released.swap(subscribers_);
  queue_.clear();
}

std::size_t EventHub::SubscriberCount() {
  std::lock_guard lock(mutex_);
  return subscribers_.size();
}

void EventHub::DeliveryLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    std::deque<vesk::Event> events;
    events.swap(queue_);
    delivering_ = true;
    lock.unlock();
    {
      // What was queued meanwhile goes to each subscriber in as few writes as the transport can.
      remoting::PostBatch batch;
      for (const vesk::Event& event : events) Deliver(event);
    }
    lock.lock();
    delivering_ = false;
    changed_.notify_all();
  }
  delivering_ = false;
  changed_.notify_all();
}

void EventHub::Deliver(const vesk::Event& event) {
  std::vector<std::shared_ptr<Subscriber>> current;
  {
    std::lock_guard lock(mutex_);
    current = subscribers_;
  }
  for (const auto& subscriber : current) {
    if (!EventPasses(subscriber->filter, event)) continue;
    // A subscriber whose connection is gone will never unsubscribe itself.
    if (subscriber->receiver->OnMessageReceive(event) == quon::remoting::errConnectionLost) Drop(subscriber);
  }
}

void EventHub::DropDisconnected() {
  std::vector<std::shared_ptr<Subscriber>> released;
  std::lock_guard lock(mutex_);
  for (auto& subscriber : subscribers_) {
    const auto* proxy = dynamic_cast<remoting::ProxyBase*>(subscriber->receiver.Get());
    if (proxy && proxy->GetEndpoint()->IsBroken()) released.push_back(std::move(subscriber));
  }
  std::erase(subscribers_, nullptr);
}

void EventHub::Drop(const std::shared_ptr<Subscriber>& subscriber) {
  std::lock_guard lock(mutex_);
  std::erase_if(subscribers_,
                [&](const auto& held) { return held->receiver.Get() == subscriber->receiver.Get(); });
}

}  // namespace service
