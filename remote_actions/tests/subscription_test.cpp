// The subscription's waiting loop against a fake service that delivers from another thread: batches,
// handler results, interrupts, signal dispositions, the connection ping and the failure paths.
#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "quon/exceptions/exceptions.h"
#include "quon/object/object.h"
#include "quon/remoting/results.h"
#include "quon/result/codes.h"
#include "remote_actions/isubscription.h"
#include "remote_actions/tests/action_environment.h"
#include "remote_actions/tests/fake_subscription.h"
#include "remote_actions/tests/fake_task_manager.h"

namespace vesk::remote_actions {
namespace {

using testing::ActionEnvironment;
using testing::FakeSubscription;
using testing::FakeTaskManager;
using testing::TypedEvent;
using Clock = std::chrono::steady_clock;

// Answers the scripted results in turn (0 past the script) and stops after `stopAfter` events.
class ScriptedSubscriber : public ISubscription {
 public:
  using Interfaces = quon::InterfaceList<IRemoteEventsReceiver>;

  explicit ScriptedSubscriber(quon::IServiceLocator* locator) : ISubscription(locator) {}

  // The position is read before the event is recorded, so the first event takes answers[0].
  // Recording also comes before the hook and the stop check, which is why both of them count the
  // current event.
  result_t HandleEvent(const Event& event) override {
    const std::size_t index = handled.size();
    handled.push_back(event.EventId);
    std::u16string names;
    for (const EventDataEntry& entry : event.AdditionalData)
      if (const auto* text = entry.Value.GetIf<quon::variant_kind::String16>())
        names.append(text->data(), text->size()).append(u";");
    texts.push_back(names);
    // The hook runs before the stop check, so events it queues while handling the last expected
    // one are in place before Stop is called.
    if (whenHandled) whenHandled(event);
    // The test is for equality after the push. A stopAfter of 0 therefore never matches, and with
    // a stopAfter of 1 and a batch of three, Stop is called for the first event only.
    if (handled.size() == stopAfter) Stop();
    return index < answers.size() ? answers[index] : 0;
  }
  // Each call is counted, but the base handling runs only while stopOnInterrupt is set. Without it
  // the wait goes on, and a second interrupt would show in the count.
  void HandleInterrupt() override {
    ++interrupts;
    if (stopOnInterrupt) ISubscription::HandleInterrupt();
  }

  std::vector<result_t> answers;
  // With 0 the subscriber does not stop itself after an event; the wait then has to end by a
  // negative result, an interrupt or a Stop from outside.
  std::size_t stopAfter = 0;
  bool stopOnInterrupt = true;
  std::vector<std::int64_t> handled;
  std::vector<std::u16string> texts;  // the text fields of each handled event, each followed by ';'
  // Called from inside HandleEvent, on whichever thread handles the events.
  std::function<void(const Event&)> whenHandled;
  int interrupts = 0;
};

using Subscriber = quon::Object<ScriptedSubscriber, quon::LocatorObjectFactory>;

std::vector<Event> Events(std::initializer_list<std::int64_t> ids) {
  std::vector<Event> events;
  for (const std::int64_t id : ids) events.push_back(TypedEvent(types::EventName::TaskStateChanged, id));
  return events;
}

// A null new action turns sigaction into a pure query, so checking a signal does not change it.
// The word struct is required in the return type because the function of the same name hides the
// type.
struct sigaction Disposition(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current;
}

void ExpectDefaultDispositions() {
  for (const int signal : {SIGINT, SIGTERM, SIGPIPE, SIGHUP}) {
    SCOPED_TRACE(signal);
    EXPECT_EQ(Disposition(signal).sa_handler, SIG_DFL);
  }
}

class SubscriptionTest : public ::testing::Test {
 protected:
  SubscriptionTest() {
    remote.Register(&service);
    remote.Register(&manager);
    Subscriber* created = nullptr;
    // A fatal assertion returns from the enclosing function and cannot be used in a constructor,
    // hence the EXPECT form.
    EXPECT_EQ(Subscriber::CreateInstance(&env.locator, &created), quon::sOk);
    subscriber = quon::objptr_t<Subscriber>::Attach(created);
  }
  // The delivery thread is joined before any member it may touch is destroyed. Dispositions belong
  // to the whole process, so they are put back here even for tests that end while still subscribed
  // or that install a handler of their own.
  ~SubscriptionTest() override {
    service.Join();
    // The loop variable hides the function signal, so the call needs the leading colons.
    for (const int signal : {SIGINT, SIGTERM, SIGPIPE, SIGHUP}) ::signal(signal, SIG_DFL);
  }

  // Subscribes, queues `events` from the delivery thread and waits until they are all queued.
  void SubscribeAndQueue(std::vector<Event> events) {
    // Subscribing comes first because the service needs a receiver to deliver to. After the join
    // nothing arrives any more, so a following Wait starts from a complete queue and does not
    // depend on thread timing.
    subscriber->Subscribe(&remote, EventFilter());
    service.DeliverFromThread(std::move(events));
    service.Join();
  }

  // Members are destroyed in reverse order: the subscriber goes first, while the locators and the
  // fakes it works with still exist.
  ActionEnvironment env;
  FakeSubscription service;
  FakeTaskManager manager;
  test_support::FakeServiceLocator remote;
  quon::objptr_t<Subscriber> subscriber;
};

// Stop is called during event 1, yet events 2 and 3 of the same batch must still be handled. A
// stop takes effect between batches, not between events.
TEST_F(SubscriptionTest, QueuedEventsAreHandledInTheFirstCycleAndTheWholeBatchSurvivesAStop) {
  subscriber->stopAfter = 1;
  SubscribeAndQueue(Events({1, 2, 3}));
  EXPECT_EQ(service.results, (std::vector<result_t>{0, 0, 0}));

  const auto started = Clock::now();
  EXPECT_EQ(subscriber->Wait(&remote), 0);
  // The tight bound shows that Wait looks at the queue before it idles; nothing arrives later that
  // could wake it.
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(100));
  EXPECT_EQ(subscriber->handled, (std::vector<std::int64_t>{1, 2, 3}));
  // The test never calls Unsubscribe. Wait does it on its way out, which also clears the receiver,
  // drops the references and restores the signals.
  EXPECT_EQ(service.unsubscribes, 1);
  EXPECT_EQ(service.receiver, nullptr);
  EXPECT_EQ(service.references, 0);
  ExpectDefaultDispositions();
}

// Later batches are written over the events of handled ones: each event is seen as it was sent, with
// no field of the event whose place it took.
TEST_F(SubscriptionTest, EventsOfLaterBatchesArriveWholeInThePlaceOfHandledOnes) {
  // The events differ in their number of text fields, so a field left over from an earlier event
  // becomes visible in the recorded texts.
  const auto withTexts = [](std::int64_t id, std::initializer_list<const char16_t*> texts) {
    Event event = TypedEvent(types::EventName::TaskStateChanged, id);
    for (const char16_t* text : texts)
      event.AdditionalData.push_back(EventDataEntry{types::AdditionalName::TaskName,
                                                    quon::Variant::Make<quon::variant_kind::String16>(text)});
    return event;
  };
  // Event 3 is queued during event 2, and events 4 and 5 during event 3. The calls come from
  // within the handler, so the receiver has to accept new events while one is being handled.
  subscriber->whenHandled = [&](const Event& event) {
    // Each batch is queued while the one before it is handled, as a flood arrives.
    if (event.EventId == 2) subscriber->OnMessageReceive(withTexts(3, {u"c"}));
    if (event.EventId == 3) {
      subscriber->OnMessageReceive(withTexts(4, {}));
      subscriber->OnMessageReceive(withTexts(5, {u"e"}));
    }
  };
  subscriber->stopAfter = 5;
  SubscribeAndQueue(
      {withTexts(1, {u"a", u"long text of the first event"}), withTexts(2, {u"b", u"x", u"y"})});
  EXPECT_EQ(subscriber->Wait(&remote), 0);
  // The order of ids must hold across batches, not just inside one.
  EXPECT_EQ(subscriber->handled, (std::vector<std::int64_t>{1, 2, 3, 4, 5}));
  // Leftovers of event 2 would turn "c;" into something like "c;x;y;", and event 4, which has no
  // fields, must give an empty string.
  EXPECT_EQ(subscriber->texts,
            (std::vector<std::u16string>{u"a;long text of the first event;", u"b;x;y;", u"c;", u"", u"e;"}));
}

TEST_F(SubscriptionTest, SubscribesAsTheReceiverWithTheFilterAndAnEmptyNote) {
  EventFilter filter;
  filter.AddEventType(types::EventName::UpdateError, true);
  subscriber->Subscribe(&remote, filter);

  // The cast selects the receiver base of the subscriber, so that the same interface pointers are
  // compared.
  EXPECT_EQ(service.receiver, static_cast<IRemoteEventsReceiver*>(subscriber.Get()));
  EXPECT_TRUE(service.noteWasEmpty);
  EXPECT_EQ(service.filter.IncludedEventTypes.size(), 1u);
  // The string starts with other text to prove that GetReceiverName replaces the content and does
  // not append to it.
  quon::types::string16_t name(u"something else");
  EXPECT_EQ(service.receiver->GetReceiverName(name), quon::sOk);
  EXPECT_EQ(std::u16string(name.data(), name.size()), u"velt-control");
}

// Zero never replaces an earlier positive result: 0, 5, 0, 0 gives 5, while 0, 5, 0, 7 gives 7. A
// negative one ends the wait at once, so 3, -2, 9 gives -2 and the third event is not handled.
TEST_F(SubscriptionTest, KeepsTheLastPositiveResultAndEndsAtTheFirstNegativeOne) {
  struct Case {
    std::vector<result_t> answers;
    std::size_t stopAfter;
    result_t expected;
    std::vector<std::int64_t> handled;
  };
  const Case cases[] = {
      {{0, 5, 0, 7}, 4, 7, {1, 2, 3, 4}},
      {{0, 5, 0, 0}, 4, 5, {1, 2, 3, 4}},
      {{3, -2, 9}, 0, -2, {1, 2}},
  };
  // One subscriber serves all rounds. Each Wait must leave it ready for a new subscription, and
  // the 7 of the first round must not carry over into the second, which expects 5.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    subscriber->answers = c.answers;
    subscriber->stopAfter = c.stopAfter;
    // The size of this list selects the next answer and triggers the stop, so it has to start from
    // zero in each round.
    subscriber->handled.clear();
    std::vector<Event> events = Events({1, 2, 3, 4});
    // One event per scripted answer; the third round gets three events and has no stop count, so
    // only the negative answer can end it.
    events.resize(c.answers.size());
    SubscribeAndQueue(events);
    EXPECT_EQ(subscriber->Wait(&remote), c.expected);
    EXPECT_EQ(subscriber->handled, c.handled);
    EXPECT_EQ(service.receiver, nullptr);
  }
  // One call per round, including the round that ended with an error.
  EXPECT_EQ(service.unsubscribes, 3);
}

// Unlike the tests that use SubscribeAndQueue, nothing joins the delivery thread before Wait, so
// events can arrive before or during the wait. All 50 must come through in order either way.
TEST_F(SubscriptionTest, EventsDeliveredWhileWaitingWakeTheLoop) {
  subscriber->stopAfter = 50;
  subscriber->Subscribe(&remote, EventFilter());
  std::vector<Event> events;
  for (std::int64_t id = 1; id <= 50; ++id)
    events.push_back(TypedEvent(types::EventName::TaskStateChanged, id));
  service.DeliverFromThread(events);

  EXPECT_EQ(subscriber->Wait(nullptr), 0);
  // Fatal, because the loop below indexes the list up to 49.
  ASSERT_EQ(subscriber->handled.size(), 50u);
  for (std::int64_t id = 1; id <= 50; ++id) EXPECT_EQ(subscriber->handled[id - 1], id);
}

TEST_F(SubscriptionTest, InstallsItsDispositionsWithoutRestartWhileSubscribed) {
  subscriber->Subscribe(&remote, EventFilter());
  for (const int signal : {SIGINT, SIGTERM}) {
    const struct sigaction installed = Disposition(signal);
    EXPECT_NE(installed.sa_handler, SIG_DFL);
    EXPECT_NE(installed.sa_handler, SIG_IGN);
    // Without SA_RESTART a blocking call interrupted by the signal returns with EINTR and is not
    // resumed by the system.
    EXPECT_EQ(installed.sa_flags & SA_RESTART, 0);
  }
  EXPECT_EQ(Disposition(SIGPIPE).sa_handler, SIG_IGN);
  EXPECT_EQ(Disposition(SIGHUP).sa_handler, SIG_IGN);
  // A second subscription without Unsubscribe finds its own handler in place.
  try {
    subscriber->Subscribe(&remote, EventFilter());
    FAIL() << "subscribed twice";
  } catch (const quon::CheckResultFailedException& e) {
    // The line number tells the failing check apart from others that give the same code; the tests
    // here expect 66, 89, 94 and 208 for different steps. Moving code in the tested source shifts
    // these numbers.
    EXPECT_EQ(e.Line(), 89);
    EXPECT_EQ(e.Code(), quon::eFail);
  }
}

TEST_F(SubscriptionTest, AnInterruptEndsTheWaitWithTheResultSoFar) {
  subscriber->answers = {5};
  SubscribeAndQueue(Events({1}));
  // raise returns only after the handler has run, so the signal is already noted when Wait begins.
  // The queued event is still handled, and its 5 becomes the result.
  raise(SIGINT);
  const auto started = Clock::now();
  EXPECT_EQ(subscriber->Wait(&remote), 5);
  EXPECT_LT(Clock::now() - started, std::chrono::milliseconds(200));
  EXPECT_EQ(subscriber->interrupts, 1);
  ExpectDefaultDispositions();
}

TEST_F(SubscriptionTest, ABurstOfSignalsLeadsToOneInterrupt) {
  // The wait has to continue after the first interrupt; otherwise it would end before a second one
  // could be counted.
  subscriber->stopOnInterrupt = false;
  subscriber->Subscribe(&remote, EventFilter());
  raise(SIGINT);
  raise(SIGTERM);
  raise(SIGINT);
  // Stop comes from another thread after 300 ms, which leaves the loop time to report further
  // interrupts if it kept one per signal.
  std::thread stopper([this] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    subscriber->Stop();
  });
  EXPECT_EQ(subscriber->Wait(&remote), 0);
  stopper.join();
  EXPECT_EQ(subscriber->interrupts, 1);
}

TEST_F(SubscriptionTest, AForeignInterruptHandlerRefusesTheSubscription) {
  ::signal(SIGINT, [](int) {});
  try {
    subscriber->Subscribe(&remote, EventFilter());
    FAIL() << "subscribed over a foreign handler";
  } catch (const quon::CheckResultFailedException& e) {
    EXPECT_EQ(e.Line(), 89);
    EXPECT_EQ(e.Code(), quon::eFail);
  }
  // The signal check fails before the service is asked to subscribe, so there is nothing to undo
  // there.
  EXPECT_EQ(service.subscribes, 0);
  EXPECT_NE(env.tracer.Joined().find("Signal handler is already set for signum=2"), std::string::npos)
      << env.tracer.Joined();
}

TEST_F(SubscriptionTest, SubscriptionFailuresNameTheirStep) {
  service.subscribeResult = quon::errAccessDenied;
  try {
    subscriber->Subscribe(&remote, EventFilter());
    FAIL() << "refused subscription accepted";
  } catch (const quon::CheckResultFailedException& e) {
    EXPECT_EQ(e.Line(), 94);
    EXPECT_EQ(e.Code(), quon::errAccessDenied);
    EXPECT_NE(testing::MessageOf(e).find("Cannot subscribe"), std::string::npos) << testing::MessageOf(e);
  }
  // Unsubscribe must succeed even though the service refused the receiver; it clears the first
  // attempt before the second starts.
  ASSERT_EQ(subscriber->Unsubscribe(), quon::sOk);

  remote.FailLookup(IRemoteEventsSubscription::IID, quon::remoting::errConnectionLost);
  try {
    subscriber->Subscribe(&remote, EventFilter());
    FAIL() << "subscribed without a subscription interface";
  } catch (const quon::CheckResultFailedException& e) {
    EXPECT_EQ(e.Line(), 66);
    EXPECT_EQ(e.Code(), quon::remoting::errConnectionLost);
    EXPECT_NE(testing::MessageOf(e).find("Cannot get IEventSubscriber"), std::string::npos)
        << testing::MessageOf(e);
  }
}

TEST_F(SubscriptionTest, ALostConnectionIsNoticedByThePingAndCancelsTheSubscription) {
  // Only the task manager lookup fails. The subscription itself works, so the error can come from
  // nothing but the ping made while waiting.
  remote.FailLookup(IVeskTaskManager::IID, quon::remoting::errConnectionLost);
  subscriber->Subscribe(&remote, EventFilter());
  const auto started = Clock::now();
  try {
    subscriber->Wait(&remote);
    FAIL() << "the wait outlived the connection";
  } catch (const quon::CheckResultFailedException& e) {
    EXPECT_EQ(e.Line(), 208);
    EXPECT_EQ(e.Code(), quon::remoting::errConnectionLost);
    EXPECT_NE(testing::MessageOf(e).find("Cannot ping connection"), std::string::npos)
        << testing::MessageOf(e);
  }
  const auto waited = Clock::now() - started;
  // No event or signal arrives, so the wait idles until the ping at about two seconds. The single
  // lookup shows that the first failed ping ends it without a retry.
  EXPECT_GE(waited, std::chrono::seconds(2));
  EXPECT_LT(waited, std::chrono::milliseconds(2500));
  EXPECT_EQ(remote.Lookups(IVeskTaskManager::IID), 1);
  // The service is still told to unsubscribe and the signals are restored, although Wait leaves by
  // an exception.
  EXPECT_EQ(service.unsubscribes, 1);
  ExpectDefaultDispositions();
}

TEST_F(SubscriptionTest, ARefusedUnsubscribeIsOnlyTracedAndASecondOneCallsNoService) {
  service.unsubscribeResult = quon::eFail;
  subscriber->answers = {4};
  subscriber->stopAfter = 1;
  SubscribeAndQueue(Events({1}));
  EXPECT_EQ(subscriber->Wait(nullptr), 4);
  EXPECT_NE(env.tracer.Joined().find("Cannot unsubscribe"), std::string::npos);

  ::signal(SIGHUP, SIG_IGN);
  // SIGHUP was set to be ignored just before this call. It must be back at its default afterwards,
  // while the service count stays at 1: a repeated Unsubscribe still resets signals but makes no
  // remote call.
  EXPECT_EQ(subscriber->Unsubscribe(), quon::sOk);
  EXPECT_EQ(service.unsubscribes, 1);
  ExpectDefaultDispositions();
}

}  // namespace
}  // namespace vesk::remote_actions
