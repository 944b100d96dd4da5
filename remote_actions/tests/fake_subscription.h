// An event subscription service that keeps the receiver and filter it was given and delivers events to
// the receiver from a thread of its own, as the connection's reader thread does.
#pragma once

#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "vesk_common/interfaces/event_subscription.h"
#include "vesk_common/types/additional_names.h"

namespace vesk::remote_actions::testing {

class FakeSubscription : public IRemoteEventsSubscription {
 public:
  ~FakeSubscription() { Join(); }

  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  quon::result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }

  result_t Subscribe(IRemoteEventsReceiver* subscriber, const EventFilter& given,
                     OptionalSubscriptionNote& note) override {
    ++subscribes;
    noteWasEmpty = !note.has_value();
    if (subscribeResult != quon::sOk) return subscribeResult;
    receiver = subscriber;
    filter = given;
    note.emplace(SubscriptionNote{7, quon::types::string16_t(u"ignored")});
    return quon::sOk;
  }
  result_t Unsubscribe(IRemoteEventsReceiver* subscriber) override {
    ++unsubscribes;
    if (subscriber == receiver) receiver = nullptr;
    return unsubscribeResult;
  }

  // Hands `events` to the receiver one by one from a new thread; Join waits for it.
  void DeliverFromThread(std::vector<Event> events) {
    Join();
    IRemoteEventsReceiver* target = receiver;
    delivery_ = std::thread([this, target, events = std::move(events)] {
      for (const Event& event : events) results.push_back(target->OnMessageReceive(event));
    });
  }
  void Join() {
    if (delivery_.joinable()) delivery_.join();
  }

  long references = 0;
  int subscribes = 0;
  int unsubscribes = 0;
  bool noteWasEmpty = false;
  result_t subscribeResult = quon::sOk;
  result_t unsubscribeResult = quon::sOk;
  IRemoteEventsReceiver* receiver = nullptr;
  EventFilter filter;
  std::vector<result_t> results;  // what OnMessageReceive answered, written by the delivery thread

 private:
  std::thread delivery_;
};

// The exception's message text (ASCII in these tests).
inline std::string MessageOf(const quon::Exception& exception) {
  const quon::types::string16_t& text = exception.Message();
  return std::string(text.data(), text.data() + text.size());
}

// A TaskStateChanged event carrying `state` as the service sends it.
inline Event StateEvent(std::uint32_t state, std::int64_t id = 1) {
  Event event;
  event.EventId = id;
  event.EventType = types::EventName::TaskStateChanged;
  event.AdditionalData.push_back(EventDataEntry{types::AdditionalName::TaskState,
                                                quon::Variant::Make<quon::variant_kind::UInt32>(state)});
  return event;
}

inline Event TypedEvent(types::EventName::Type type, std::int64_t id = 1) {
  Event event;
  event.EventId = id;
  event.EventType = type;
  return event;
}

}  // namespace vesk::remote_actions::testing
