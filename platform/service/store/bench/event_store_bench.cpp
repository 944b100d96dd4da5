// Measures the event store at the given sizes (default 100000 and 1000000 events): storing one event
// per transaction, storing in the storer's groups, and the queries the event commands make; first,
// storing the events of a flooded start, 200,000 alike in one transaction.
//
//   event_store_bench [DIRECTORY [ROWS...]]
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/service/store/database.h"
#include "platform/service/store/event_store.h"
#include "quon/encoding/conversions.h"

namespace {

namespace kind = quon::variant_kind;
namespace Field = vesk::types::AdditionalName;
using Clock = std::chrono::steady_clock;

// Times the event store on databases it fills itself, printing storing rates and the best time of
// each query. main picks the directory and sizes, runs MeasureFlood once and then Measure for each
// size. Measure stores MakeEvent's events first one by one, then in groups, and queries the
// result. Everything in an event follows from its id, so repeated runs store the same data and the
// filters can be worked out from the number of rows.
constexpr std::int64_t kStart = 1767000000;
constexpr int kSingleCommits = 2000;
constexpr int kBatch = 4096;
constexpr std::size_t kFloodEvents = 200000;
const char* const kTasks[] = {"Scan_My_Computer", "Update", "File_Threat_Protection", "Custom_Scan_7",
                              "Critical_Areas_Scan"};

// The clock is a steady one, so a change of the system time during a run does not distort the
// result.
double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

quon::Variant Text(const char16_t* text) { return quon::Variant::Make<kind::String16>(text); }

// A mix like the service's: state changes and progress of five tasks, a detection now and then.
vesk::Event MakeEvent(std::int64_t id) {
  vesk::Event event;
  event.EventId = id;
  event.Date = kStart + id;
  const std::u16string task = quon::ConvertUtf8ToUtf16(kTasks[id % 5]).c_str();
  // The threat test comes first, so id 150 is a threat although 3 divides it. Ids 1 to 100 give 2
  // threats, 33 state changes and 65 progress events.
  if (id % 50 == 0) {
    event.EventType = vesk::types::EventName::ThreatDetected;
    event.DangerLevel = vesk::types::DangerLevel::Critical;
    // The letter comes from id % 26: id 250 gives 16 and so file-q.exe, one of those the "%-q.exe"
    // query finds. Threat ids are even, so 13 of the 26 letters occur.
    const std::u16string file =
        u"/home/user/downloads/file-" + std::u16string(1, char16_t(u'a' + id % 26)) + u".exe";
    event.AdditionalData.push_back({Field::FileName, Text(file.c_str())});
  } else if (id % 3 == 0) {
    event.EventType = vesk::types::EventName::TaskStateChanged;
    event.DangerLevel = vesk::types::DangerLevel::Informational;
    event.AdditionalData.push_back({Field::TaskState, quon::Variant::Make<kind::UInt32>(id % 7)});
  } else {
    event.EventType = vesk::types::EventName::ODSProgressChanged;
    event.DangerLevel = vesk::types::DangerLevel::Informational;
    // Runs from 0 to 100, like a percentage.
    event.AdditionalData.push_back({Field::ODSProgress, quon::Variant::Make<kind::UInt32>(id % 101)});
  }
  event.Initiator = vesk::types::Initiator::Product;
  event.AdditionalData.push_back({Field::TaskName, Text(task.c_str())});
  // The same id % 5 chose the name, so each task name keeps one id: "Scan_My_Computer" has 1 and
  // "Critical_Areas_Scan" has 5. Threats, whose ids divide by 5, all belong to task 1.
  event.AdditionalData.push_back({Field::TaskId, quon::Variant::Make<kind::UInt64>(id % 5 + 1)});
  event.AdditionalData.push_back({Field::TaskType, Text(u"ODS")});
  return event;
}

vesk::QueryFilter Filter(std::vector<std::pair<const char*, std::pair<const char*, std::string>>> conditions,
                         const char* order = "", std::int32_t count = -1, std::int32_t offset = 0) {
  vesk::QueryFilter filter;
  for (const auto& [field, test] : conditions) {
    vesk::QueryCondition condition;
    condition.fieldName = quon::ConvertUtf8ToUtf16(field);
    condition.operation = quon::ConvertUtf8ToUtf16(test.first);
    // Values go in as text, numbers too; comparing them as numbers where needed is left to the
    // store.
    condition.value = quon::Variant::Make<kind::String16>(quon::ConvertUtf8ToUtf16(test.second));
    condition.extraText = u"AND";
    filter.conditions.push_back(condition);
  }
  filter.extraText = quon::ConvertUtf8ToUtf16(order);
  filter.count = count;
  filter.offset = offset;
  return filter;
}

// Runs the query three times and keeps the fastest, so a slow first run on cold caches does not
// set the figure. The count in brackets is the last run's result and lets a reader check that the
// filter matched what it should.
void Time(const char* what, const std::function<std::size_t()>& query) {
  double best = 1e9;
  std::size_t rows = 0;
  for (int run = 0; run < 3; ++run) {
    const auto started = Clock::now();
    rows = query();
    best = std::min(best, Seconds(started));
  }
  std::printf("  %-52s %10.2f ms  (%zu)\n", what, best * 1000, rows);
}

std::string FreshFile(const std::string& directory, const std::string& name) {
  const std::string path = directory + "/" + name;
  // SQLite keeps its write-ahead log and shared memory in files beside the database, and those of
  // an earlier run must not meet the new file. Removing a file that is not there is no error.
  for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(path + suffix);
  return path;
}

// As the service's flooded start makes them: progress events of one task that differ in their ids.
void MeasureFlood(const std::string& directory) {
  service::store::Database database =
      service::store::Database::OpenOrCreate(FreshFile(directory, "flood.db"));
  service::store::EventStore events(database);
  vesk::Event made = MakeEvent(1);
  made.Initiator = vesk::types::Initiator::User;
  made.User.emplace();
  made.User->UserId = 0;
  made.User->UserName = u"root";
  std::vector<vesk::Event> flood(kFloodEvents, made);
  // The copies share everything but the id, which runs from 1 to 200000. They are made before the
  // clock starts, so only the storing is timed.
  for (std::size_t i = 0; i < flood.size(); ++i) flood[i].EventId = static_cast<std::int64_t>(i + 1);
  const auto started = Clock::now();
  events.AddAll(flood);
  std::printf("  %-52s %10.0f events/s\n", "store, a flooded start's 200,000 events at once",
              kFloodEvents / Seconds(started));
}

void Measure(const std::string& directory, std::int64_t rows) {
  const std::string path = FreshFile(directory, "bench-" + std::to_string(rows) + ".db");
  service::store::Database database = service::store::Database::OpenOrCreate(path);
  service::store::EventStore events(database);
  std::printf("%lld events\n", static_cast<long long>(rows));

  auto started = Clock::now();
  for (std::int64_t id = 1; id <= kSingleCommits; ++id) events.Add(MakeEvent(id));
  const double single = Seconds(started);
  std::printf("  %-52s %10.0f events/s\n", "store, one transaction per event", kSingleCommits / single);

  double batched = 0;
  std::vector<vesk::Event> group;
  // Grouping begins at event 2001, so a size must exceed kSingleCommits for this part to measure
  // anything. With 100000 rows the remaining 98000 events make 24 groups, the last of 3792.
  for (std::int64_t first = kSingleCommits + 1; first <= rows; first += kBatch) {
    group.clear();
    for (std::int64_t id = first; id < first + kBatch && id <= rows; ++id) group.push_back(MakeEvent(id));
    // Started after the group is built, so the sum holds storing and upkeep but not the making of
    // events.
    started = Clock::now();
    events.AddAll(group);
    // The storer's upkeep between groups, as when it has nothing more to store.
    events.CatchUp();
    batched += Seconds(started);
  }
  std::printf("  %-52s %10.0f events/s\n", "store, groups of 4096 events as the storer does",
              (rows - kSingleCommits) / batched);
  // Taken while the database is still open, because SQLite normally removes the log when the last
  // connection closes, and file_size throws for a missing file.
  std::printf("  %-52s %10.1f MB\n", "file size with its journal",
              (std::filesystem::file_size(path) + std::filesystem::file_size(path + "-wal")) / 1e6);

  // Dates are kStart plus the id, so a date bound is also an id bound: with 100000 rows `middle`
  // matches ids from 50000 on, 50001 events, and `late` those from 99000 on.
  const std::string middle = std::to_string(kStart + rows / 2);
  const std::string late = std::to_string(kStart + rows - 1000);
  Time("count all", [&] { return events.Count(Filter({})); });
  Time("count EventType == ThreatDetected", [&] {
    return events.Count(Filter({{"EventType", {"==", "6"}}}));
  });
  Time("count DangerLevel == Critical", [&] { return events.Count(Filter({{"DangerLevel", {"==", "0"}}})); });
  Time("count TaskName == Update", [&] { return events.Count(Filter({{"TaskName", {"==", "Update"}}})); });
  Time("count Date >= middle", [&] { return events.Count(Filter({{"Date", {">=", middle}}})); });
  Time("count TaskState == 6 (field rows)", [&] {
    return events.Count(Filter({{"TaskState", {"==", "6"}}}));
  });
  Time("count FileName like %-q.exe (field rows)", [&] {
    return events.Count(Filter({{"FileName", {"like", "%-q.exe"}}}));
  });
  // Needs a comparison as numbers: as text, "100" sorts before "90" and would be missed. The
  // matching values are 91 to 100.
  Time("count ODSProgress > 90 (field rows, numeric)", [&] {
    return events.Count(Filter({{"ODSProgress", {">", "90"}}}));
  });
  Time("list 100 newest", [&] { return events.List(Filter({}, "Date Desc", 100)).size(); });
  Time("list 100 newest of a task", [&] {
    return events.List(Filter({{"TaskName", {"==", "Custom_Scan_7"}}}, "Date Desc", 100)).size();
  });
  // The limit of 100 is not reached here: among the last 1001 ids of 100000 rows, the multiples of
  // 50 from 99000 on make 21 threats.
  Time("list 100 threats of the last 1000 s", [&] {
    return events.List(Filter({{"EventType", {"==", "6"}}, {"Date", {">=", late}}}, "Date Desc", 100)).size();
  });
  // An offset of rows - 10 skips all but the last ten, 99990 of 100000. The offset is 32 bits
  // wide, which bounds the sizes that can be given.
  Time("list the newest 10 in id order, as -E -n 10 asks",
       [&] { return events.List(Filter({}, "", 10, static_cast<std::int32_t>(rows - 10))).size(); });
  Time("list 100 at offset half (id order)",
       [&] { return events.List(Filter({}, "", 100, static_cast<std::int32_t>(rows / 2))).size(); });
  Time("list 100 ordered by a field row (TaskState Desc)", [&] {
    return events.List(Filter({{"EventType", {"==", "1"}}}, "TaskState Desc", 100)).size();
  });
  // Opens the file a second time while the first connection is still held. The figure in brackets
  // is Created(), not a number of rows.
  Time("open again, the whole file checked",
       [&] { return static_cast<std::size_t>(service::store::Database::OpenOrCreate(path).Created()); });
}

}  // namespace

int main(int argc, char** argv) {
  std::string directory = argc > 1 ? argv[1] : "";
  std::vector<std::int64_t> sizes;
  for (int i = 2; i < argc; ++i) sizes.push_back(std::atoll(argv[i]));
  if (sizes.empty()) sizes = {100000, 1000000};
  // Only a directory made here is removed at the end; one given by the caller keeps its databases
  // for a later look.
  const bool own = directory.empty();
  if (own) {
    // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/event-store-bench-XXXXXX";
    if (!::mkdtemp(pattern)) return 1;
    directory = pattern;
  }
  int status = 0;
  // Errors are caught here so that the clean-up below still runs. By then the databases, local to
  // the measuring functions, are closed.
  try {
    MeasureFlood(directory);
    for (const std::int64_t rows : sizes) Measure(directory, rows);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "event_store_bench: %s\n", error.what());
    status = 1;
  }
  if (own) std::filesystem::remove_all(directory);
  return status;
}
