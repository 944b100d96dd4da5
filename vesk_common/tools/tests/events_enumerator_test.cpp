// Paging, counting, file switching and failure paths of the events enumerator against a fake store.
#include "vesk_common/tools/events_enumerator.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "test_support/counting_allocator.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"

namespace {

using vesk::Event;
using vesk::EventList;
using vesk::NativePath;
using vesk::OptionalEventStorerDetail;
using vesk::QueryFilter;

// Runs the events enumerator against a fake store that serves numbered events and records what it
// was asked for. The fixture registers the allocator and tracer with the local locator and the
// store with the remote one; Create builds an enumerator on both, Drain reads it to the end, and
// Windows reduces the recorded requests to pairs of count and offset. The tests compare those
// windows, the delivered identifiers and the reference and allocation counts. Knobs on the store
// make its count or its pages fail.
struct Request {
  std::int32_t count;
  std::int32_t offset;
  std::uint32_t limit;
  std::string order;
  std::size_t conditions;
  std::string db;
  bool operator==(const Request&) const = default;
};

// Cuts UTF-16 units down to single bytes, which is enough for the ASCII texts used here.
std::string Narrow(const quon::types::string16_t& text) { return std::string(text.begin(), text.end()); }

// Serves `total` events with identifiers 0.. from the given offset on; records every page request.
class FakeEventStorer : public vesk::IEventStorer {
 public:
  // Only counts: the store is a member of the fixture, so reaching zero must not delete it, and
  // tests read the number to see whether the enumerator let go.
  std::uint32_t AddRef() override { return ++references; }
  std::uint32_t Release() override { return --references; }
  result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }

  result_t GetEventsListFromFile(const QueryFilter& filter, const NativePath& db, EventList& events,
                                 OptionalEventStorerDetail& detail) override {
    // Both page calls end in Page; the path recorded with the request, empty for the product's own
    // events, tells them apart.
    return Page(filter, std::string(db.c_str()), events, detail);
  }
  result_t GetOwnEventsList(const QueryFilter& filter, EventList& events,
                            OptionalEventStorerDetail& detail) override {
    return Page(filter, "", events, detail);
  }
  result_t GetEventsCountFromFile(const QueryFilter&, const NativePath& db, std::uint32_t& count,
                                  OptionalEventStorerDetail&) override {
    countedDb = db.c_str();
    ++counts;
    // The count is filled in even when the call reports failure, so an enumerator that ignored the
    // result would page on regardless.
    count = total;
    return countResult;
  }
  result_t GetOwnEventsCount(const QueryFilter&, std::uint32_t& count, OptionalEventStorerDetail&) override {
    countedDb = "";
    ++counts;
    count = total;
    return countResult;
  }

  std::uint32_t total = 0;
  result_t countResult = quon::sOk;
  result_t pageResult = quon::sOk;
  // Events a misbehaving store adds beyond each non-empty request.
  std::int32_t surplus = 0;
  std::vector<Request> requests;
  std::string countedDb;
  int counts = 0;
  long references = 0;
  // Turns false for good once a page call passes in a detail that already holds something.
  bool detailWasEmpty = true;

 private:
  result_t Page(const QueryFilter& filter, std::string db, EventList& events,
                OptionalEventStorerDetail& detail) {
    detailWasEmpty = detailWasEmpty && !detail.has_value();
    // Recorded before the failure check, so a failing page still shows up among the requests.
    requests.push_back({filter.count, filter.offset, filter.limit, Narrow(filter.extraText),
                        filter.conditions.size(), std::move(db)});
    if (QUON_FAILED(pageResult)) return pageResult;
    // Identifiers equal positions in the store, so a test can see from an event which offset it
    // came from.
    for (std::int64_t id = filter.offset; id < filter.offset + filter.count + surplus && id < total; ++id) {
      Event& event = events.emplace_back();
      event.EventId = id;
    }
    return quon::sOk;
  }
};

// Checks both the code and the message of the exception; a call that returns normally is a failure
// as well.
template <class Call>
void ExpectCheckFailure(Call call, result_t code, const std::string& text) {
  try {
    call();
    ADD_FAILURE() << "nothing was thrown";
  } catch (const quon::CheckResultFailedException& exception) {
    EXPECT_EQ(exception.Code(), code);
    EXPECT_EQ(Narrow(exception.Message()), text);
  }
}

class EventsEnumeratorTest : public ::testing::Test {
 protected:
  EventsEnumeratorTest() {
    local.Register(&allocator);
    local.Register(&tracer);
    remote.Register(&storer);
  }

  // Takes only a limit; 0 means no limit, as the paging table shows.
  quon::objptr_t<vesk::tools::IEventsEnumerator> Create(std::uint32_t limit = 0) {
    QueryFilter filter;
    filter.limit = limit;
    return vesk::tools::CreateEventsEnumerator(&local, &remote, filter);
  }

  static std::vector<std::int64_t> Drain(vesk::tools::IEventsEnumerator& enumerator) {
    std::vector<std::int64_t> ids;
    Event event;
    // The loop stops at the first result other than success, so the check after it tells the
    // regular end, 1, from an error. One Event is reused for the whole run, as a caller would do.
    result_t result;
    while ((result = enumerator.Next(event)) == quon::sOk) ids.push_back(event.EventId);
    EXPECT_EQ(result, 1);
    return ids;
  }

  std::vector<std::pair<std::int32_t, std::int32_t>> Windows() const {
    std::vector<std::pair<std::int32_t, std::int32_t>> windows;
    // Pairs are count first, then offset.
    for (const Request& request : storer.requests) windows.emplace_back(request.count, request.offset);
    return windows;
  }

  test_support::CountingAllocator allocator;
  test_support::RecordingTracer tracer;
  test_support::FakeServiceLocator local;
  test_support::FakeServiceLocator remote;
  FakeEventStorer storer;
};

TEST_F(EventsEnumeratorTest, PagesThroughMatchingEventsByLimit) {
  struct Case {
    std::uint32_t total;
    std::uint32_t limit;
    std::vector<std::pair<std::int32_t, std::int32_t>> windows;
    std::size_t delivered;
  };
  // Pages hold at most 30 events, and the end is found by a request that brings nothing. A limit
  // selects the last events: 10 of 100 starts at offset 90, and 99 of 100 starts at 1 and ends
  // with a page of 9. With a limit above the total the page size follows the limit, so 5 events
  // under a limit of 50 are asked for as 30 from 0 and then 30 from 5.
  const Case cases[] = {
      {100, 0, {{30, 0}, {30, 30}, {30, 60}, {10, 90}, {0, 100}}, 100},
      {100, 10, {{10, 90}, {0, 100}}, 10},
      {100, 99, {{30, 1}, {30, 31}, {30, 61}, {9, 91}, {0, 100}}, 99},
      {5, 50, {{30, 0}, {30, 5}}, 5},
      {5, 5, {{5, 0}, {0, 5}}, 5},
      {0, 0, {{0, 0}}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("total " + std::to_string(c.total) + " limit " + std::to_string(c.limit));
    storer.total = c.total;
    storer.requests.clear();
    auto enumerator = Create(c.limit);
    const std::vector<std::int64_t> ids = Drain(*enumerator);
    EXPECT_EQ(Windows(), c.windows);
    EXPECT_EQ(ids.size(), c.delivered);
    // Starts at a wrong value so that an unwritten count is noticed. The answer is the number of
    // matching events and is not reduced by the limit.
    std::uint32_t count = 99;
    EXPECT_EQ(enumerator->GetCount(count), quon::sOk);
    EXPECT_EQ(count, c.total);
  }
}

TEST_F(EventsEnumeratorTest, IgnoresCallersCountAndOffsetButForwardsOrderAndConditions) {
  storer.total = 3;
  QueryFilter filter;
  filter.count = 7;
  filter.offset = 2;
  filter.extraText = u"Date Desc";
  filter.conditions.emplace_back().fieldName = u"EventType";
  auto enumerator = vesk::tools::CreateEventsEnumerator(&local, &remote, filter);
  Drain(*enumerator);
  // The caller's 7 and 2 are replaced by the enumerator's own window, 3 from 0, while order and
  // conditions reach the store with both requests.
  const std::vector<Request> expected = {{3, 0, 0, "Date Desc", 1, ""}, {0, 3, 0, "Date Desc", 1, ""}};
  EXPECT_EQ(storer.requests, expected);
  EXPECT_TRUE(storer.detailWasEmpty);
}

TEST_F(EventsEnumeratorTest, CountBeforeFirstNextNeitherSkipsNorRepeats) {
  storer.total = 35;
  auto enumerator = Create();
  std::uint32_t count = 0;
  // Asking for the count already loads the first page, so the first Next must hand out event 0
  // from that page instead of fetching or skipping one.
  ASSERT_EQ(enumerator->GetCount(count), quon::sOk);
  EXPECT_EQ(count, 35u);
  const std::vector<std::int64_t> ids = Drain(*enumerator);
  ASSERT_EQ(ids.size(), 35u);
  for (std::size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], static_cast<std::int64_t>(i));
  // Counting and reading share one count call to the store.
  EXPECT_EQ(storer.counts, 1);
  EXPECT_EQ(Windows().front(), std::make_pair(30, 0));
}

TEST_F(EventsEnumeratorTest, ResetAfterTheEndCountsAgainAndStartsOver) {
  storer.total = 2;
  auto enumerator = Create();
  Drain(*enumerator);
  Event event;
  EXPECT_EQ(enumerator->Next(event), 1);  // exhausted: asks again, still nothing
  EXPECT_EQ(enumerator->Reset(), quon::sOk);
  ASSERT_EQ(enumerator->Next(event), quon::sOk);
  EXPECT_EQ(event.EventId, 0);
  // One count for the first run and one after Reset; the extra Next at the end did not count
  // again.
  EXPECT_EQ(storer.counts, 2);
}

TEST_F(EventsEnumeratorTest, EventWithoutUserClearsTheTargetsUser) {
  storer.total = 1;
  auto enumerator = Create();
  Event event;
  // Fills the target with what an earlier event could have left behind. Next must replace the
  // whole event, or a user and fields would be shown with an event that has none.
  event.User = vesk::EventUser{7, u"someone"};
  event.AdditionalData.emplace_back();
  ASSERT_EQ(enumerator->Next(event), quon::sOk);
  EXPECT_FALSE(event.User.has_value());
  EXPECT_EQ(event.AdditionalData.size(), 0u);
}

TEST_F(EventsEnumeratorTest, OpenFileReadsFromTheAbsoluteNormalPath) {
  // A writable array, since mkdtemp puts the final name in place of the X characters.
  char directory[] = "/tmp/events_enumeratorXXXXXX";
  ASSERT_NE(mkdtemp(directory), nullptr);
  const std::string file = std::string(directory) + "/events.db";
  ASSERT_EQ(close(creat(file.c_str(), 0600)), 0);
  char previous[4096];
  ASSERT_NE(getcwd(previous, sizeof(previous)), nullptr);
  // The paths below are relative, so the process has to stand in the new directory. The old one is
  // saved above and restored before the results are checked.
  ASSERT_EQ(chdir(directory), 0);

  storer.total = 1;
  auto enumerator = Create();
  // "sub" does not exist, so this opens only if "sub/.." is removed from the text of the path
  // before the file system is asked.
  const result_t opened = enumerator->OpenFile(NativePath("./sub/../events.db"));
  Event event;
  const result_t next = enumerator->Next(event);
  // Relative to the current directory; a missing path still names the file that is read.
  const result_t missing = enumerator->OpenFile(NativePath("missing.db"));
  // Starts over, so that the count and the page asked for next use the new path.
  enumerator->Reset();
  enumerator->Next(event);

  // Restoring and cleaning up come before the expectations on the results, so that a failed one
  // leaves neither a changed directory nor files behind.
  ASSERT_EQ(chdir(previous), 0);
  unlink(file.c_str());
  rmdir(directory);

  EXPECT_EQ(opened, quon::sOk);
  EXPECT_EQ(next, quon::sOk);
  EXPECT_EQ(missing, quon::eFail);
  // One page for each of the two Next calls.
  ASSERT_EQ(storer.requests.size(), 2u);
  EXPECT_EQ(storer.requests[0].db, file);
  EXPECT_EQ(storer.requests[1].db, std::string(directory) + "/missing.db");
  EXPECT_EQ(storer.countedDb, std::string(directory) + "/missing.db");
  EXPECT_EQ(enumerator->OpenFile(NativePath("")), quon::eFail);
}

TEST_F(EventsEnumeratorTest, ServiceFailuresAreReturnedFromNextAndThrownFromCount) {
  storer.total = 10;
  storer.countResult = quon::eFail;
  auto counting = Create();
  Event event;
  // A failing store call comes back from Next as its result code, and the trace names the call
  // that failed.
  EXPECT_EQ(counting->Next(event), quon::eFail);
  EXPECT_NE(tracer.Joined().find("m_eventStorer->GetOwnEventsCount(m_filter, m_count)"), std::string::npos);
  EXPECT_NE(tracer.Joined().find("Failed to obtain product events"), std::string::npos);
  // The failed count gave nothing to page through: the store is released and the next call counts again.
  EXPECT_EQ(storer.references, 0);
  storer.countResult = quon::sOk;
  EXPECT_EQ(counting->Next(event), quon::sOk);
  EXPECT_EQ(storer.counts, 2);

  storer.countResult = quon::sOk;
  storer.pageResult = quon::eFail;
  auto paging = Create();
  std::uint32_t count = 0;
  // GetCount loads the first page as well, so a failing page surfaces here, as an exception
  // instead of a result code.
  ExpectCheckFailure([&] { paging->GetCount(count); }, quon::eFail, "Failed to load events");
  EXPECT_NE(tracer.Joined().find("Failed to load events count"), std::string::npos);
}

TEST_F(EventsEnumeratorTest, PageLargerThanAskedIsClampedToTheRequest) {
  storer.total = 100;
  storer.surplus = 5;
  auto enumerator = Create(10);
  const std::vector<std::int64_t> ids = Drain(*enumerator);
  EXPECT_EQ(ids.size(), 10u);
  EXPECT_EQ(Windows(), (std::vector<std::pair<std::int32_t, std::int32_t>>{{10, 90}, {0, 100}}));
}

TEST_F(EventsEnumeratorTest, MissingStoreIsThrownFromNext) {
  remote.FailLookup(vesk::IEventStorer::IID, quon::errInterfaceNotSupported);
  // Creation succeeds although the store cannot be had: it is looked up on first use, so the
  // failure appears at Next, and as an exception.
  auto enumerator = Create();
  Event event;
  ExpectCheckFailure([&] { enumerator->Next(event); }, quon::errInterfaceNotSupported,
                     "Cannot get IEventStorer");
}

TEST_F(EventsEnumeratorTest, CreationFailuresThrowAndLeakNothing) {
  {
    // A locator with nothing registered, so not even the allocator is found.
    test_support::FakeServiceLocator bare;
    EXPECT_THROW(vesk::tools::CreateEventsEnumerator(&bare, &remote, QueryFilter{}),
                 quon::CheckResultFailedException);
  }
  // Now the allocator is there and the tracer is not: whatever was allocated by then must be freed
  // again.
  local.FailLookup(quon::ITracer::IID, quon::errInterfaceNotSupported);
  EXPECT_THROW(Create(), quon::CheckResultFailedException);
  EXPECT_EQ(allocator.Allocations(), allocator.Frees());
}

TEST_F(EventsEnumeratorTest, AnswersOnlyItsOwnInterfacesAndReleasesEverything) {
  storer.total = 1;
  {
    // The inner scope ends the enumerator's life before the counts are checked.
    auto enumerator = Create();
    void* object = nullptr;
    EXPECT_EQ(enumerator->QueryInterface(0x64a0031e, &object), quon::sOk);
    EXPECT_EQ(object, enumerator.Get());
    // Gives back the reference that the successful query added; otherwise the object would outlive
    // the scope.
    static_cast<quon::IObject*>(object)->Release();
    EXPECT_EQ(enumerator->QueryInterface(0x12345678, &object), quon::errInterfaceNotSupported);
    // The pointer still held the address from the first query, so the refusal has to clear it.
    EXPECT_EQ(object, nullptr);
    Event event;
    // Makes the enumerator take hold of the store, so that the reference count below has something
    // to prove.
    enumerator->Next(event);
  }
  EXPECT_EQ(storer.references, 0);
  EXPECT_EQ(local.References(), 0);
  EXPECT_EQ(allocator.Allocations(), allocator.Frees());
  // The tracer must still be usable during the final release, which writes this line.
  EXPECT_NE(tracer.Joined().find("void vesk::tools::EventsEnumerator::FinalRelease()"), std::string::npos);
}

}  // namespace
