// The event-receiving part of the waiting actions: registration with the product service, a queue filled
// on the connection's thread, and the waiting loop that handles events, interrupts and connection pings.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/base/result.h"
#include "quon/object/services.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/event_records.h"
#include "vesk_common/interfaces/event_subscription.h"

namespace vesk::remote_actions {

// Calling order: construct, Subscribe, start what produces the events, Wait, destroy.
class ISubscription : public IRemoteEventsReceiver, public quon::LocatorObjectRoot {
 public:
  // A signal handler; SIG_DFL and SIG_IGN stand for the default and the ignore disposition.
  using SaHandler = void (*)(int);

  explicit ISubscription(quon::IServiceLocator* locator);
  ISubscription(const ISubscription&) = delete;
  ISubscription& operator=(const ISubscription&) = delete;

  // Called on the connection's thread: only copies the event into the queue.
  result_t OnMessageReceive(const Event& event) override;
  result_t GetReceiverName(quon::types::string16_t& name) const override;

  // 0 goes on, a positive value becomes the wait's result, a negative one ends the wait with it.
  virtual result_t HandleEvent(const Event& event) = 0;
  // By default only stops the wait.
  virtual void HandleInterrupt();

  // Takes the service's subscription from `remote`, then subscribes.
  result_t Subscribe(quon::IServiceLocator* remote, const EventFilter& filter);
  // Subscribes through an interface the caller holds; it must not be null.
  result_t Subscribe(IRemoteEventsSubscription* subscription, const EventFilter& filter);

  // Handles queued events until Stop, a negative handler result or an exception; pings `remote`
  // (unless null) every two seconds. Every way out cancels the subscription first.
  result_t Wait(quon::IServiceLocator* remote);
  // The loop ends at the start of its next cycle.
  void Stop();
  // Cancels the subscription and restores the default dispositions; safe to repeat.
  result_t Unsubscribe();
  // 0, or quon::eFail (traced) when the disposition cannot be read or set, or when a handler function
  // is already installed for `signal` and `handler` is one too.
  result_t SetSignalHandler(int signal, SaHandler handler);

 protected:
  ~ISubscription();

  // Expects the subscription interface to be set.
  result_t Subscribe(const EventFilter& filter);

 private:
  // An auto-reset event on the monotonic clock.
  class QueueEvent {
   public:
    QueueEvent();
    QueueEvent(const QueueEvent&) = delete;
    QueueEvent& operator=(const QueueEvent&) = delete;
    ~QueueEvent();

    void Set();
    // Until set or `deadline` (CLOCK_MONOTONIC) passes; a set found is lowered again.
    void WaitUntil(const timespec& deadline);

   private:
    pthread_mutex_t mutex_;
    pthread_cond_t condition_;
    bool signalled_ = false;
  };

  // Events that arrived, in order: the first `count` are waiting, the rest are handled ones kept for
  // their storage, which the connection's thread overwrites. So each event's memory is taken and given
  // back on that thread alone, and the waiting loop frees nothing per event.
  struct EventBatch {
    std::vector<Event> events;
    std::size_t count = 0;
  };

  void RestoreDefaultDisposition(int signal, std::int32_t line);
  // Swaps the arrived events with `handled`, whose events the queue then reuses.
  void TakeQueue(EventBatch& handled);

  quon::types::string16_t receiverName_;
  std::recursive_mutex queueLock_;
  EventBatch queue_;
  QueueEvent queueEvent_;
  std::uint32_t pollPeriodMs_ = 100;
  // The last cycle took events: the next one comes after kCollectMs unasked, so that events arriving
  // meanwhile wake nobody and are taken together. Written by the waiting loop under the queue's lock.
  bool flowing_ = false;
  std::atomic<bool> stop_{false};
  quon::objptr_t<IRemoteEventsSubscription> subscription_;
};

}  // namespace vesk::remote_actions
