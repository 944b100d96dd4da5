// The events enumerator: counts the matching events once, then requests them from the event store in
// pages of at most 30 and hands them over one by one.
#include "vesk_common/tools/events_enumerator.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <string>
#include <string_view>
#include <utility>

#include "quon/encoding/conversions.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "quon/object/object.h"
#include "quon/object/services.h"
#include "quon/paths/paths.h"
#include "quon/trace/trace_record.h"

namespace vesk::tools {

namespace {

// Walks the matching events in pages: the first Next or GetCount takes the store from the remote
// locator, counts the matches and fixes the window to read, and Next fetches another page whenever
// the current one is used up. A held store pointer is the sign that count and window are set,
// which is why Reset and a failed count drop it. As pages arrive, the window's start moves forward
// by as many events as the remaining limit loses. Configure has to run before the first fetch,
// since the remote locator is null until then.
constexpr result_t kNoMoreEvents = 1;
constexpr std::uint32_t kPageSize = 30;

// A number as text without allocating, for trace records written from noexcept paths.
class Decimal {
 public:
  explicit Decimal(std::int64_t value)
      : length_(std::to_chars(text_, text_ + sizeof(text_), value).ptr - text_) {}
  // The view points into this object, so it must not outlive it. A Decimal written as an argument
  // of TraceDetail lives until that whole call has ended.
  operator std::string_view() const { return {text_, length_}; }

 private:
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars has room enough. No
  // terminator is written; length_ marks the end.
  char text_[24];
  std::size_t length_;
};

// The level is asked first, so no record is begun when detail tracing is off. The pieces are
// appended in the order of the arguments.
template <class... Pieces>
void TraceDetail(quon::ITracer* tracer, const Pieces&... pieces) noexcept {
  quon::TraceRecordHolder holder;
  if (quon::TraceEnabled(&holder, tracer, quon::traceLevelDetail) == nullptr) return;
  quon::TraceRecord record;
  record.Begin(&holder);
  (record.AppendText(std::string_view(pieces)), ...);
  record.Submit();
}

// Traces a failed service call as a failed check and hands its code back.
result_t TraceCallFailure(quon::ITracer* tracer, std::int32_t line, const char* call, result_t result,
                          std::string_view message) {
  quon::TraceFailedCheck(tracer, quon::traceLevelError,
                         quon::TraceCheckLocation{__FILE__, line, call, "QUON_SUCCEEDED(_result)"}, result,
                         message);
  return result;
}

std::string FileFailureText(const NativePath& db) { return "Failed to read events from file " + db; }

constexpr std::string_view kOwnFailureText = "Failed to obtain product events";

// `path` made absolute and lexically normal in place; false when that is not possible.
bool MakeAbsoluteNativePath(NativePath& path) {
  try {
    // The path goes through UTF-16 because MakeAbsolutePath takes that form. `path` is assigned
    // after the last step that can fail in conversion, so a false result leaves it as it was
    // given.
    quon::types::string16_t wide = quon::ConvertUtf8ToUtf16(path);
    if (QUON_FAILED(quon::MakeAbsolutePath(wide))) return false;
    path = quon::ConvertUtf16ToUtf8(wide);
    return true;
  } catch (const std::exception&) {
    // A text that cannot be converted counts as an unusable path, which OpenFile reports as eFail
    // instead of letting the exception out.
    return false;
  }
}

}  // namespace

// Keeps two positions: index_ counts within the loaded page, lastOffset within all the matches in
// the store. They move separately, index_ with each event handed over and lastOffset with each
// page fetched.
class EventsEnumerator : public quon::LocatorObjectRoot, public IEventsEnumerator, public quon::NonCopyable {
 public:
  using Interfaces = quon::InterfaceList<IEventsEnumerator>;

  explicit EventsEnumerator(quon::IServiceLocator* local) : quon::LocatorObjectRoot(local) {
    TraceDetail(GetTracer(), "vesk::tools::EventsEnumerator::EventsEnumerator(quon::IServiceLocator*)");
  }

  result_t FinalConstruct() {
    TraceDetail(GetTracer(), "result_t vesk::tools::EventsEnumerator::FinalConstruct()");
    // A page size of zero would make LoadNextPage ask for no events and report the end at once.
    if (pageSize_ == 0) pageSize_ = kPageSize;
    return quon::sOk;
  }

  void FinalRelease() {
    TraceDetail(GetTracer(), "void vesk::tools::EventsEnumerator::FinalRelease()");
    m_eventStorer.Reset();
  }

  // The filter is copied, so later changes to the caller's filter have no effect; the locator is
  // kept as a bare pointer.
  void Configure(quon::IServiceLocator* remote, const QueryFilter& filter) {
    m_filter = filter;
    remote_ = remote;
  }

  result_t OpenFile(const NativePath& path) override;
  result_t Next(Event& event) override;
  result_t Reset() override;
  result_t GetCount(std::uint32_t& count) override;

 private:
  result_t LoadNextPage();
  result_t CountEvents();
  result_t LoadEvents(const QueryFilter& filter, EventList& eventsList);

  QueryFilter m_filter;
  NativePath m_db;
  EventList m_eventsList;
  quon::objptr_t<IEventStorer> m_eventStorer;
  // Not referenced: the caller keeps the service's locator alive while it uses the enumerator.
  quon::IServiceLocator* remote_ = nullptr;
  // Offset in the store of the next page to request, not of the event last handed over.
  std::uint32_t lastOffset = 0;
  std::uint32_t index_ = 0;
  std::uint32_t pageSize_ = 0;
  // How many events of the window are still to be fetched; those waiting in the loaded page are
  // already taken off.
  std::uint32_t limit_ = 0;
  // All matches found by the count, which may be more than the window holds.
  std::uint32_t m_count = 0;
};

// A non-empty m_db is what later sends counting and loading to the file instead of the product's
// own events. A page or count already loaded is not dropped here, so call this before the first
// Next or GetCount, or call Reset as well.
result_t EventsEnumerator::OpenFile(const NativePath& path) {
  TraceDetail(GetTracer(),
              "virtual result_t vesk::tools::EventsEnumerator::OpenFile(const vesk::NativePath&)");
  m_db = path;
  if (!MakeAbsoluteNativePath(m_db)) return quon::eFail;
  struct stat status {};
  if (QUON_FAILED(quon::LStatLongPath(m_db.c_str(), status))) return quon::eFail;
  return quon::sOk;
}

result_t EventsEnumerator::Next(Event& event) {
  TraceDetail(GetTracer(), "virtual result_t vesk::tools::EventsEnumerator::Next(vesk::Event&)");
  // Also true before the first fetch, when the index and the page size are both zero, so the first
  // call loads a page by the same route.
  if (index_ >= m_eventsList.size()) {
    const result_t loaded = LoadNextPage();
    // Passes on the end-of-events code as well as failures; in both cases `event` is left
    // untouched.
    if (loaded != quon::sOk) return loaded;
  }
  // The index moves on with the read because the slot is emptied by the move below and must not be
  // handed over again.
  const std::uint32_t position = index_++;
  event = std::move(m_eventsList[position]);
  TraceDetail(GetTracer(), "Returning event id[", Decimal(position), "]: ", Decimal(event.EventId));
  return quon::sOk;
}

// Dropping the store makes the next call count again and rebuild the window, so limit_ and m_count
// need no clearing here. lastOffset does: without a filter limit, CountEvents leaves it as it
// finds it.
result_t EventsEnumerator::Reset() {
  TraceDetail(GetTracer(), "virtual result_t vesk::tools::EventsEnumerator::Reset()");
  m_eventsList.clear();
  lastOffset = 0;
  index_ = 0;
  m_eventStorer.Reset();
  return quon::sOk;
}

result_t EventsEnumerator::GetCount(std::uint32_t& count) {
  if (!m_eventStorer) {
    // Counting comes with loading the first page. That page stays in place with index_ at zero, so
    // a following Next starts from its first event and nothing is skipped. An empty result is no
    // failure here: the code is positive and the count is zero.
    const result_t loaded = LoadNextPage();
    if (QUON_FAILED(loaded)) {
      throw quon::AppendExceptionText(quon::CheckResultFailedException(__FILE__, __LINE__, loaded),
                                      "Failed to load events");
    }
  }
  count = m_count;
  return quon::sOk;
}

// Obtains the store and counts; a positive limit makes one window that ends with the last matching event.
result_t EventsEnumerator::CountEvents() {
  const result_t found = quon::GetInterface(remote_, m_eventStorer.Ref());
  if (QUON_FAILED(found)) {
    throw quon::AppendExceptionText(quon::CheckResultFailedException(__FILE__, __LINE__, found),
                                    "Cannot get IEventStorer");
  }
  OptionalEventStorerDetail detail;
  if (!m_db.empty()) {
    const result_t counted = m_eventStorer->GetEventsCountFromFile(m_filter, m_db, m_count, detail);
    if (QUON_FAILED(counted)) {
      // Without a count there is nothing to page through: the next call counts again.
      m_eventStorer.Reset();
      return TraceCallFailure(GetTracer(), __LINE__,
                              "m_eventStorer->GetEventsCountFromFile(m_filter, m_db, m_count)", counted,
                              FileFailureText(m_db));
    }
  } else {
    const result_t counted = m_eventStorer->GetOwnEventsCount(m_filter, m_count, detail);
    if (QUON_FAILED(counted)) {
      m_eventStorer.Reset();
      return TraceCallFailure(GetTracer(), __LINE__, "m_eventStorer->GetOwnEventsCount(m_filter, m_count)",
                              counted, kOwnFailureText);
    }
  }
  const std::uint32_t filterLimit = m_filter.limit;
  // With 100 matches and a limit of 40, reading starts at offset 60 and takes pages of 30 and 10.
  // With 20 matches and a limit of 50 it starts at 0, and the end shows when a page comes back
  // empty.
  if (filterLimit != 0) {
    limit_ = filterLimit;
    // The window holds the newest `filterLimit` events: it starts `filterLimit` before the end.
    lastOffset = filterLimit < m_count ? m_count - filterLimit : 0;
  } else {
    limit_ = m_count;
  }
  TraceDetail(GetTracer(), "Found ", Decimal(m_count), " events");
  return quon::sOk;
}

// Needs m_eventStorer to be set, which LoadNextPage sees to. The choice between file and own
// events must match the one in CountEvents, or the offsets would refer to another set of events.
result_t EventsEnumerator::LoadEvents(const QueryFilter& filter, EventList& eventsList) {
  OptionalEventStorerDetail detail;
  if (!m_db.empty()) {
    const result_t loaded = m_eventStorer->GetEventsListFromFile(filter, m_db, eventsList, detail);
    if (QUON_FAILED(loaded)) {
      return TraceCallFailure(GetTracer(), __LINE__,
                              "m_eventStorer->GetEventsListFromFile(filter, m_db, eventsList)", loaded,
                              FileFailureText(m_db));
    }
    return loaded;
  }
  const result_t loaded = m_eventStorer->GetOwnEventsList(filter, eventsList, detail);
  if (QUON_FAILED(loaded)) {
    return TraceCallFailure(GetTracer(), __LINE__, "m_eventStorer->GetOwnEventsList(filter, eventsList)",
                            loaded, kOwnFailureText);
  }
  return loaded;
}

result_t EventsEnumerator::LoadNextPage() {
  TraceDetail(GetTracer(), "result_t vesk::tools::EventsEnumerator::LoadNextPage()");
  // Runs once per pass: a successful count leaves the store set, and a failed one clears it.
  if (!m_eventStorer) {
    const result_t counted = CountEvents();
    if (QUON_FAILED(counted)) return counted;
  }
  // The caller's count and offset give way to the page's own.
  QueryFilter filter = m_filter;
  // The smaller of remaining limit and page size, so at most 30 by default: with 10 events left,
  // 10 are requested.
  filter.count = static_cast<std::int32_t>(std::min(limit_, pageSize_));
  filter.offset = static_cast<std::int32_t>(lastOffset);

  // The page and its index are cleared together, so that index_ never points into events of an
  // earlier page. A failed load leaves lastOffset and limit_ alone, and the same page can be
  // requested again.
  m_eventsList.clear();
  index_ = 0;
  const result_t loaded = LoadEvents(filter, m_eventsList);
  if (QUON_FAILED(loaded)) {
    return TraceCallFailure(GetTracer(), __LINE__, "LoadEvents(filter, m_eventsList)", loaded,
                            "Failed to load events count");
  }
  const std::uint32_t received = static_cast<std::uint32_t>(m_eventsList.size());
  TraceDetail(GetTracer(), "Loaded ", Decimal(received), " events", " limit: ", Decimal(limit_),
              " lastOffset: ", Decimal(lastOffset));
  // A store that answers more than it was asked for must not wrap the remaining limit.
  if (received > static_cast<std::uint32_t>(filter.count)) m_eventsList.resize(filter.count);
  const std::uint32_t kept = static_cast<std::uint32_t>(m_eventsList.size());
  // Also reached once limit_ is 0: zero events are requested, and whatever the store answers is
  // cut to none.
  if (kept == 0) return kNoMoreEvents;
  // Cannot go below zero, because the page was cut to filter.count, which is no larger than
  // limit_.
  limit_ -= kept;
  lastOffset += kept;
  return quon::sOk;
}

quon::objptr_t<IEventsEnumerator> CreateEventsEnumerator(quon::IServiceLocator* local,
                                                         quon::IServiceLocator* remote,
                                                         const QueryFilter& filter) {
  using Instance = quon::Object<EventsEnumerator, quon::LocatorObjectFactory>;
  Instance* created = nullptr;
  const result_t result = Instance::CreateInstance(local, &created);
  if (QUON_FAILED(result)) throw quon::CheckResultFailedException(__FILE__, __LINE__, result);
  // The smart pointer takes the object before Configure copies the filter, so an exception from
  // that copy still releases it.
  auto enumerator = quon::objptr_t<IEventsEnumerator>::Attach(created);
  created->Configure(remote, filter);
  return enumerator;
}

}  // namespace vesk::tools
