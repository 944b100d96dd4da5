// The event hub's storer: events stored in groups before they are delivered, and dropped with the
// change they belong to when their group cannot be stored.
#include "platform/service/event_hub.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>

#include "platform/service/tests/service_client.h"

namespace {

namespace EventName = vesk::types::EventName;

// Drives the event hub against a store sink held in memory and compares what the sink stored with
// what a subscriber received. Single events and changes go into the hub, the sink accepts or
// refuses each group, and the receiver records what is delivered. The fixture's sink shares its
// refusal switch and its records with the tests under one mutex. Drain comes before the results
// are read, so that nothing published is still on its way.
vesk::Event Numbered(std::int64_t id) {
  vesk::Event event;
  event.EventId = id;
  event.EventType = EventName::TaskStateChanged;
  return event;
}

std::vector<std::int64_t> Ids(const std::vector<vesk::Event>& events) {
  std::vector<std::int64_t> ids;
  for (const vesk::Event& event : events) ids.push_back(event.EventId);
  return ids;
}

// A sink that keeps what it is given, or refuses while the store is "full".
class HubTest : public ::testing::Test {
 protected:
  HubTest() : hub_(new service::EventHub(scenario_)), receiver_(new service_test::RecordingReceiver) {
    // The ids are noted before the decision, so groups_ holds refused groups too, while stored_
    // holds only accepted ones. A refusal returns before alongside runs, so the change's own write
    // is skipped together with its events.
    hub_->SetStoreSink([this](std::span<const vesk::Event> group, const std::function<void()>& alongside) {
      std::lock_guard lock(mutex_);
      groups_.push_back(Ids({group.begin(), group.end()}));
      if (full_) return false;
      stored_.insert(stored_.end(), group.begin(), group.end());
      alongside();
      return true;
    });
    vesk::OptionalSubscriptionNote note;
    EXPECT_EQ(hub_->Subscribe(receiver_.Get(), vesk::EventFilter(), note), quon::sOk);
  }
  // The sink captures this and uses members declared after hub_, which are destroyed before it, so
  // the hub has to stop while they still exist.
  ~HubTest() override { hub_->Shutdown(); }

  void SetFull(bool full) {
    std::lock_guard lock(mutex_);
    full_ = full;
  }

  service::Scenario scenario_;
  quon::objptr_t<service::EventHub> hub_;
  quon::objptr_t<service_test::RecordingReceiver> receiver_;
  std::mutex mutex_;
  bool full_ = false;
  std::vector<vesk::Event> stored_;
  std::vector<std::vector<std::int64_t>> groups_;
};

TEST_F(HubTest, DeliversOnlyWhatWasStoredInPublishingOrder) {
  hub_->Publish(Numbered(1));
  // Event 1 must reach the sink before the refusal is switched on, or it could be lost along with
  // event 2.
  hub_->Drain();
  SetFull(true);
  hub_->Publish(Numbered(2));
  int written = 0;
  EXPECT_FALSE(hub_->PublishChange({Numbered(3), Numbered(4)}, [&] { ++written; }));
  hub_->Drain();
  SetFull(false);
  EXPECT_TRUE(hub_->PublishChange({Numbered(5), Numbered(6)}, [&] { ++written; }));
  hub_->Drain();

  EXPECT_EQ(written, 1) << "a change is stored only with its events";
  EXPECT_EQ(Ids(stored_), (std::vector<std::int64_t>{1, 5, 6}));
  EXPECT_EQ(Ids(receiver_->Events()), (std::vector<std::int64_t>{1, 5, 6}));
}

TEST_F(HubTest, StoresInGroupsThatNeverPartAChange) {
  const auto group = static_cast<std::int64_t>(service::EventHub::kGroupEvents);
  // Single events take the ids -1 down to -3 * group, so the positive ids belong to the change
  // alone and id 1 marks the group that holds it.
  for (std::int64_t id = 0; id < 3 * group; ++id) hub_->Publish(Numbered(-1 - id));
  std::vector<vesk::Event> change;
  for (std::int64_t id = 1; id <= group + 10; ++id) change.push_back(Numbered(id));
  EXPECT_TRUE(hub_->PublishChange(std::move(change), [] {}));
  hub_->Drain();

  std::lock_guard lock(mutex_);
  for (const std::vector<std::int64_t>& ids : groups_) {
    if (std::find(ids.begin(), ids.end(), 1) == ids.end()) {
      EXPECT_LE(ids.size(), service::EventHub::kGroupEvents);
      continue;
    }
    // The change is ten events longer than kGroupEvents, so its group may exceed the limit but
    // must hold all of its ids.
    for (std::int64_t id = 1; id <= group + 10; ++id)
      ASSERT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << "event " << id << " of the change";
  }
  EXPECT_EQ(stored_.size(), std::size_t(4 * group + 10));
  EXPECT_EQ(Ids(stored_), Ids(receiver_->Events()));
}

TEST_F(HubTest, RefusesAChangeWhosePartsWereNotAllStored) {
  const service::EventHub::Parts lost;
  SetFull(true);
  hub_->PublishPart(lost, {Numbered(1)});
  hub_->Drain();
  SetFull(false);
  // This part is stored, but the refused event 1 already spoiled the set: the closing change fails
  // and event 4 is dropped, while 2 and 3 stay stored and delivered.
  hub_->PublishPart(lost, {Numbered(2), Numbered(3)});
  int written = 0;
  EXPECT_FALSE(hub_->PublishClosingChange(lost, {Numbered(4)}, [&] { ++written; }));
  const service::EventHub::Parts whole;
  hub_->PublishPart(whole, {Numbered(5)});
  EXPECT_TRUE(hub_->PublishClosingChange(whole, {Numbered(6)}, [&] { ++written; }));
  hub_->Drain();

  EXPECT_EQ(written, 1);
  EXPECT_EQ(Ids(stored_), (std::vector<std::int64_t>{2, 3, 5, 6}));
  EXPECT_EQ(Ids(receiver_->Events()), (std::vector<std::int64_t>{2, 3, 5, 6}));
}

// The store's upkeep waits until every group waiting was stored and handed to delivery.
TEST(HubCatchUp, RunsOnlyOnceNothingWaitsToBeStored) {
  service::Scenario scenario;
  quon::objptr_t<service::EventHub> hub(new service::EventHub(scenario));
  std::mutex mutex;
  std::condition_variable released;
  bool open = false;
  std::vector<std::size_t> storedWhenCaughtUp;
  std::size_t stored = 0;
  hub->SetStoreSink(
      [&](std::span<const vesk::Event> group, const std::function<void()>&) {
        std::unique_lock lock(mutex);
        // The sink blocks until the test opens it, so events pile up behind the first group.
        released.wait(lock, [&] { return open; });
        stored += group.size();
        return true;
      },
      [&] {
        std::lock_guard lock(mutex);
        storedWhenCaughtUp.push_back(stored);
      });
  // One event more than three full groups needs at least four, so a catch-up call after each group
  // would leave several entries instead of the single total.
  const std::size_t events = 3 * service::EventHub::kGroupEvents + 1;
  for (std::size_t id = 1; id <= events; ++id) hub->Publish(Numbered(static_cast<std::int64_t>(id)));
  {
    std::lock_guard lock(mutex);
    open = true;
  }
  released.notify_all();
  hub->Drain();
  // The callbacks hold references to locals, and the result is read without the lock, so the hub
  // is stopped first.
  hub->Shutdown();
  EXPECT_EQ(storedWhenCaughtUp, (std::vector<std::size_t>{events}));
}

}  // namespace
