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

// Carries published events through two queues guarded by one mutex: unstored_ feeds the storer
// thread, which writes groups through the sink and moves them to queue_, from which the delivery
// thread calls the receivers. Without a sink, events go straight to queue_. One condition variable
// signals every change of state, and each waiter checks its own condition. Sink, upkeep and
// receivers run with the mutex released, while storing_ and delivering_ mark work that has left a
// queue but is not finished, so that Drain can see it. SetStoreSink has to come before the first
// publication.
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
    // Receivers are told apart by pointer, so one receiver holds at most one entry.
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
  // Declared before the lock so that it is destroyed after it: the receiver is let go with the
  // mutex free.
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

// Both functions are in place before the thread starts. They are later read without the mutex, so
// they must not change afterwards.
void EventHub::SetStoreSink(StoreSink sink, std::function<void()> catchUp) {
  storeSink_ = std::move(sink);
  catchUp_ = std::move(catchUp);
  storer_ = std::thread([this] { StoreLoop(); });
}

// Events published one by one travel together, up to a group.
void EventHub::Publish(vesk::Event event) {
  {
    std::lock_guard lock(mutex_);
    if (stopping_) return;
    if (!storeSink_) {
      if (queue_.empty()) queue_.emplace_back();
      queue_.back().push_back(std::move(event));
    } else {
      // An entry with a promise belongs to a change and is not extended. Otherwise lone events
      // fill the last entry, and once it holds 4096 the next event opens a new one.
      if (unstored_.empty() || unstored_.back().stored || unstored_.back().events.size() >= kGroupEvents)
        unstored_.emplace_back();
      unstored_.back().events.push_back(std::move(event));
    }
  }
  changed_.notify_all();
}

void EventHub::PublishPart(const Parts& parts, std::vector<vesk::Event> events) {
  if (!storeSink_) {
    for (vesk::Event& event : events) Publish(std::move(event));
    return;
  }
  Queue(Pending{std::move(events), {}, {}, parts.lost});
}

bool EventHub::PublishChange(std::vector<vesk::Event> events, std::function<void()> alsoStore) {
  return PublishClosingChange(Parts{}, std::move(events), std::move(alsoStore));
}

bool EventHub::PublishClosingChange(const Parts& parts, std::vector<vesk::Event> events,
                                    std::function<void()> alsoStore) {
  if (events.empty() || !storeSink_) {
    for (vesk::Event& event : events) Publish(std::move(event));
    if (alsoStore) alsoStore();
    return true;
  }
  auto stored = std::make_shared<std::promise<bool>>();
  // The future is taken before the promise moves into the queue. The caller then blocks until the
  // storer answers, so a call from the sink, from `alsoStore` or from the upkeep would wait for
  // its own thread.
  std::future<bool> outcome = stored->get_future();
  if (!Queue(Pending{std::move(events), std::move(alsoStore), std::move(stored), parts.lost})) return false;
  return outcome.get();
}

bool EventHub::Queue(Pending pending) {
  {
    std::lock_guard lock(mutex_);
    // Tested under the same lock that sets the flag: whatever is accepted here is in the queue
    // before the storer can find it empty and leave.
    if (stopping_) return false;
    unstored_.push_back(std::move(pending));
  }
  changed_.notify_all();
  return true;
}

void EventHub::Drain() {
  std::unique_lock lock(mutex_);
  // A group between the two queues shows only in storing_, and one being delivered only in
  // delivering_, so all four must be clear. A shutdown also ends the wait.
  changed_.wait(lock, [this] {
    return stopping_ || (unstored_.empty() && !storing_ && queue_.empty() && !delivering_);
  });
}

void EventHub::Shutdown() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  for (std::thread* thread : {&storer_, &delivery_})
    if (thread->joinable() && thread->get_id() != std::this_thread::get_id()) thread->join();
  // Destroyed after the lock below is released, so receivers are not let go under the mutex.
  std::vector<std::shared_ptr<Subscriber>> released;
  std::lock_guard lock(mutex_);
  released.swap(subscribers_);
  queue_.clear();
}

std::size_t EventHub::SubscriberCount() {
  std::lock_guard lock(mutex_);
  return subscribers_.size();
}

// What was published before the end is still stored. The store catches up only once nothing waits.
void EventHub::StoreLoop() {
  std::unique_lock lock(mutex_);
  std::vector<Pending> group;
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !unstored_.empty(); });
    // An empty queue after the wait can only mean stopping; with entries left, the loop goes on
    // storing them first.
    if (unstored_.empty()) break;
    group.clear();
    std::size_t events = 0;
    // Whole entries are taken while they fit: of entries with 3000, 1000 and 500 events the first
    // two go together as 4000, and the third waits because 4500 exceeds 4096. An entry of 5000 is
    // still taken, alone, as the first of its group.
    while (!unstored_.empty() &&
           (group.empty() || events + unstored_.front().events.size() <= kGroupEvents)) {
      events += unstored_.front().events.size();
      group.push_back(std::move(unstored_.front()));
      unstored_.pop_front();
    }
    StoreGroup(group, lock);
    if (unstored_.empty() && catchUp_) CatchUp(lock);
  }
}

void EventHub::CatchUp(std::unique_lock<std::mutex>& lock) {
  // Set during the upkeep too, so Drain waits for it, while publishers can go on queueing.
  storing_ = true;
  lock.unlock();
  catchUp_();
  lock.lock();
  storing_ = false;
  changed_.notify_all();
}

// Only entries somebody waits on are refused, and only for a part lost in an earlier group. A part
// in the same group shares the sink call with its closing change, so they succeed or fail
// together.
void EventHub::RefuseUnfinished(std::vector<Pending>& group) {
  std::erase_if(group, [](Pending& pending) {
    if (!pending.stored || !pending.partLost || !*pending.partLost) return false;
    pending.stored->set_value(false);
    return true;
  });
}

void EventHub::StoreGroup(std::vector<Pending>& group, std::unique_lock<std::mutex>& lock) {
  RefuseUnfinished(group);
  if (group.empty()) return;
  storing_ = true;
  lock.unlock();
  std::vector<vesk::Event> events = std::move(group.front().events);
  for (auto more = group.begin() + 1; more != group.end(); ++more)
    events.insert(events.end(), std::make_move_iterator(more->events.begin()),
                  std::make_move_iterator(more->events.end()));
  // The sink gets the events of all entries as one batch, and the callback runs each change's own
  // writes in publishing order.
  const bool stored = storeSink_(events, [&group] {
    for (const Pending& pending : group)
      if (pending.alsoStore) pending.alsoStore();
  });
  // Waiters are answered before the group is queued for delivery, so a successful PublishChange
  // means stored, not yet received. The lost flag set here is what refuses the closing change in a
  // later group.
  for (const Pending& pending : group) {
    if (pending.stored) pending.stored->set_value(stored);
    if (pending.partLost && !stored) *pending.partLost = true;
  }
  lock.lock();
  storing_ = false;
  if (stored && !stopping_) queue_.push_back(std::move(events));
  changed_.notify_all();
}

void EventHub::DeliveryLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) break;
    std::vector<std::vector<vesk::Event>> stored;
    // Takes everything queued and raises delivering_ under one hold of the lock, leaving no moment
    // in which Drain could take the hub for idle.
    stored.swap(queue_);
    delivering_ = true;
    lock.unlock();
    {
      // What was queued meanwhile goes to each subscriber in as few writes as the transport can.
      remoting::PostBatch batch;
      Deliver(stored);
    }
    lock.lock();
    delivering_ = false;
    changed_.notify_all();
  }
  delivering_ = false;
  changed_.notify_all();
}

void EventHub::Deliver(const std::vector<std::vector<vesk::Event>>& stored) {
  // The copy keeps the records and their receivers alive while they are called without the lock,
  // so a receiver may itself subscribe or unsubscribe; such changes count from the next batch.
  std::vector<std::shared_ptr<Subscriber>> current;
  {
    std::lock_guard lock(mutex_);
    current = subscribers_;
  }
  for (const std::vector<vesk::Event>& events : stored)
    for (const vesk::Event& event : events)
      for (auto& subscriber : current) {
        if (!subscriber || !EventPasses(subscriber->filter, event)) continue;
        // A subscriber whose connection is gone will never unsubscribe itself.
        if (subscriber->receiver->OnMessageReceive(event) == quon::remoting::errConnectionLost) {
          Drop(subscriber);
          subscriber.reset();
        }
      }
}

void EventHub::DropDisconnected() {
  // Outlives the lock, so the receivers go after it. Moving a record out leaves a null in the
  // list, which is erased before the mutex is released.
  std::vector<std::shared_ptr<Subscriber>> released;
  std::lock_guard lock(mutex_);
  for (auto& subscriber : subscribers_) {
    const auto* proxy = dynamic_cast<remoting::ProxyBase*>(subscriber->receiver.Get());
    if (proxy && proxy->GetEndpoint()->IsBroken()) released.push_back(std::move(subscriber));
  }
  std::erase(subscribers_, nullptr);
}

// Matches by receiver, not by record, because a new subscription may have replaced the record
// since the copy was taken. The caller still holds the receiver, so erasing does not release it
// under the lock.
void EventHub::Drop(const std::shared_ptr<Subscriber>& subscriber) {
  std::lock_guard lock(mutex_);
  std::erase_if(subscribers_,
                [&](const auto& held) { return held->receiver.Get() == subscriber->receiver.Get(); });
}

}  // namespace service
