// Stored events: read back whole, over a reopening, and selected, ordered and paged by query filters
// whose every operation, joiner and group reaches the database as bound data.
#include "platform/service/store/event_store.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>

#include <sqlite3.h>

#include "platform/service/store/backup_store.h"
#include "platform/service/store/packed_fields.h"
#include "platform/service/store/query_sql.h"
#include "platform/service/store/schema.h"
#include "platform/service/store/statement.h"
#include "platform/service/store/stored_text.h"
#include "platform/service/store/tests/store_fixture.h"
#include "quon/encoding/conversions.h"

namespace service::store {
namespace {

using testing::LocalTime;
namespace kind = quon::variant_kind;
namespace Field = vesk::types::AdditionalName;
namespace EventName = vesk::types::EventName;
namespace Danger = vesk::types::DangerLevel;

constexpr std::int64_t kStart = 1767000000;  // 2025-12-29, a winter date: no clock change near it

// Builds the 16-bit string kind, which both the filter values and the text fields of the sample
// events use.
quon::Variant Text(const std::string& text) {
  return quon::Variant::Make<kind::String16>(quon::ConvertUtf8ToUtf16(text));
}

// The task name always becomes the first additional entry. WriteFieldRowsFile takes the task name
// column from index 0, and the round-trip test replaces the value there, so this order has to
// stay.
vesk::Event MakeEvent(std::int64_t id, EventName::Type type, Danger::Type danger, std::int64_t date,
                      const std::string& task) {
  vesk::Event event;
  event.EventId = id;
  event.EventType = type;
  event.DangerLevel = danger;
  event.Initiator = vesk::types::Initiator::Product;
  event.Date = date;
  event.AdditionalData.push_back({Field::TaskName, Text(task)});
  return event;
}

// Six events of two tasks and an attacker's name.
std::vector<vesk::Event> Sample() {
  // Ids and dates rise together, 60 seconds apart, so ascending id and ascending date give the
  // same order. Events 3 and 4 are threats without a task state, event 5 has a state but no task
  // type, and only event 2 has a user. Many expected id lists below rest on these gaps, so a
  // change here means working through them again.
  std::vector<vesk::Event> events;
  events.push_back(
      MakeEvent(1, EventName::TaskStateChanged, Danger::Informational, kStart, "Scan_My_Computer"));
  events.back().AdditionalData.push_back({Field::TaskState, quon::Variant::Make<kind::UInt32>(6)});
  events.back().AdditionalData.push_back({Field::TaskType, Text("ODS")});
  events.push_back(MakeEvent(2, EventName::TaskStateChanged, Danger::High, kStart + 60, "Update"));
  events.back().AdditionalData.push_back({Field::TaskState, quon::Variant::Make<kind::UInt32>(2)});
  events.back().AdditionalData.push_back({Field::TaskType, Text("Update")});
  events.back().Initiator = vesk::types::Initiator::User;
  events.back().User.emplace();
  events.back().User->UserId = 1000;
  events.back().User->UserName = u"ann";
  events.push_back(MakeEvent(3, EventName::ThreatDetected, Danger::Critical, kStart + 120, "Update"));
  // Split at the colons, this name has the elements "/srv/drop/a", "b" and "eicar.com". That is
  // why "contains" finds "b" but not "a:b", which is no single element.
  events.back().AdditionalData.push_back({Field::FileName, Text("/srv/drop/a:b:eicar.com")});
  // A task name made of SQL text checks that values are stored and compared as data. It also sorts
  // after "V", while "Scan_My_Computer" and "Update" sort before it, which makes it the only match
  // for the test by order.
  events.push_back(MakeEvent(4, EventName::ThreatDetected, Danger::Critical, kStart + 180,
                             "x' OR 1=1; DROP TABLE events; --"));
  // Holds both "%" and "_" inside the name, for the cases where these characters have to stand for
  // themselves.
  events.back().AdditionalData.push_back({Field::FileName, Text("/home/ann/100%_sure.txt")});
  events.push_back(
      MakeEvent(5, EventName::TaskStateChanged, Danger::Informational, kStart + 240, "Scan_My_Computer"));
  // State 10 tells number order from text order: as a number it is greater than 9, as text "10"
  // comes before "9". With no task type, this event must also stay out of a "!=" on that field.
  events.back().AdditionalData.push_back({Field::TaskState, quon::Variant::Make<kind::UInt32>(10)});
  events.push_back(
      MakeEvent(6, EventName::TaskStateChanged, Danger::Informational, kStart + 300, "Scan_My_Computer"));
  events.back().AdditionalData.push_back({Field::TaskState, quon::Variant::Make<kind::UInt32>(6)});
  events.back().AdditionalData.push_back({Field::TaskType, Text("ODS")});
  return events;
}

// One condition of a filter in plain strings. Conditions with the same group number are combined
// by their joiner, and the groups are then combined with AND. By default everything lies in group
// 0 and all conditions must hold.
struct Condition {
  const char* field;
  const char* operation;
  const char* value;
  std::uint64_t group = 0;
  const char* joiner = "AND";
};

// Turns the short form into a real query filter. The defaults ask for no particular order, no
// limit (count -1) and a start at the first event. The strings are converted and copied here, so
// callers may pass pointers into temporaries that live only until the call ends.
vesk::QueryFilter Filter(std::initializer_list<Condition> conditions, const char* order = "",
                         std::int32_t count = -1, std::int32_t offset = 0) {
  vesk::QueryFilter filter;
  for (const Condition& c : conditions) {
    vesk::QueryCondition condition;
    condition.fieldName = quon::ConvertUtf8ToUtf16(c.field);
    condition.operation = quon::ConvertUtf8ToUtf16(c.operation);
    condition.value = Text(c.value);
    // The group number and the joiner travel in the condition's two extra members. The filter's
    // own extraText, set after the loop, carries the order instead.
    condition.extraValue = c.group;
    condition.extraText = quon::ConvertUtf8ToUtf16(c.joiner);
    filter.conditions.push_back(condition);
  }
  filter.extraText = quon::ConvertUtf8ToUtf16(order);
  filter.count = count;
  filter.offset = offset;
  return filter;
}

// Keeps the order of the events, so comparing the result checks sorting and paging as well as
// selection.
std::vector<std::int64_t> Ids(const std::vector<vesk::Event>& events) {
  std::vector<std::int64_t> ids;
  for (const vesk::Event& event : events) ids.push_back(event.EventId);
  return ids;
}

// The events tables of the field-rows schema, as a file of that version holds them.
constexpr const char* kFieldRowsTables = R"sql(
CREATE TABLE events (id INTEGER PRIMARY KEY, date INTEGER NOT NULL, type INTEGER NOT NULL,
    danger_level INTEGER NOT NULL, initiator INTEGER NOT NULL, task_name TEXT, user_id INTEGER, user_name TEXT);
CREATE INDEX events_by_type ON events (type, date);
CREATE INDEX events_by_date ON events (date);
CREATE INDEX events_by_danger_level ON events (danger_level, date);
CREATE INDEX events_by_task_name ON events (task_name, date);
CREATE TABLE event_fields (event_id INTEGER NOT NULL, position INTEGER NOT NULL, name INTEGER NOT NULL,
    kind INTEGER NOT NULL, value BLOB, text TEXT NOT NULL, PRIMARY KEY (event_id, position)) WITHOUT ROWID;
CREATE INDEX event_fields_by_name ON event_fields (name, text);
PRAGMA application_id = 1449487476;
PRAGMA user_version = 1;
)sql";

// Runs all statements in the text, one after another. It returns void because a fatal gtest check
// can only be used in such a function; a failure prints the SQL.
void RunSql(sqlite3* handle, const char* sql) {
  ASSERT_EQ(sqlite3_exec(handle, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
}

// Writes the events as the field-rows schema did: each value bound as its kind's column value.
void WriteFieldRowsFile(const std::string& path, const std::vector<vesk::Event>& events) {
  // Works through the SQLite interface directly, not through Database, because OpenOrCreate would
  // give the file the present schema.
  sqlite3* handle = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &handle), SQLITE_OK);
  // The shared tables come first, then the older event tables. The second text creates its tables
  // without IF NOT EXISTS, so it would fail if kSchema already made an events or event_fields
  // table. It also sets the application id and schema version by which the file is recognised.
  RunSql(handle, kSchema);
  RunSql(handle, kFieldRowsTables);
  sqlite3_stmt* head = nullptr;
  sqlite3_stmt* field = nullptr;
  sqlite3_prepare_v2(handle, "INSERT INTO events VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8)", -1, &head,
                     nullptr);
  sqlite3_prepare_v2(handle, "INSERT INTO event_fields VALUES (?1, ?2, ?3, ?4, ?5, ?6)", -1, &field, nullptr);
  for (const vesk::Event& event : events) {
    sqlite3_reset(head);
    // A reset keeps the bound values, so they have to be cleared as well. Otherwise an event
    // without a user would inherit the one before it: event 3 would be written with user 1000,
    // "ann", of event 2.
    sqlite3_clear_bindings(head);
    sqlite3_bind_int64(head, 1, event.EventId);
    sqlite3_bind_int64(head, 2, event.Date);
    sqlite3_bind_int64(head, 3, event.EventType);
    sqlite3_bind_int64(head, 4, event.DangerLevel);
    sqlite3_bind_int64(head, 5, event.Initiator);
    // The task name is stored twice: here in the head row, and again as the field at position 0 in
    // the loop below.
    const std::string task = event.AdditionalData.empty() ? "" : ValueText(event.AdditionalData[0].Value);
    sqlite3_bind_text(head, 6, task.c_str(), -1, SQLITE_TRANSIENT);
    const std::string user = event.User ? ToStoredText(event.User->UserName) : "";
    // Without a user, parameters 7 and 8 stay unbound and the columns become NULL, which is how
    // this layout records that there is none.
    if (event.User) {
      sqlite3_bind_int64(head, 7, event.User->UserId);
      sqlite3_bind_text(head, 8, user.c_str(), -1, SQLITE_TRANSIENT);
    }
    ASSERT_EQ(sqlite3_step(head), SQLITE_DONE);
    // The position is part of the primary key, so a name may occur several times in one event and
    // the entries keep their order.
    for (std::size_t position = 0; position < event.AdditionalData.size(); ++position) {
      const vesk::EventDataEntry& entry = event.AdditionalData[position];
      const StoredValue value = ToStoredValue(entry.Value);
      const std::string text = ValueText(entry.Value);
      // No clearing is needed here, unlike for the head row, because all six parameters are bound
      // anew for every entry.
      sqlite3_reset(field);
      sqlite3_bind_int64(field, 1, event.EventId);
      sqlite3_bind_int64(field, 2, static_cast<std::int64_t>(position));
      sqlite3_bind_int64(field, 3, entry.Name);
      sqlite3_bind_int64(field, 4, value.kind);
      // The column type follows the kind: numbers as INTEGER, 16-bit strings as TEXT, the rest as
      // BLOB with an explicit length, so zero bytes survive.
      if (IsNumberKind(value.kind))
        sqlite3_bind_int64(field, 5, value.number);
      else if (value.kind == kind::String16)
        sqlite3_bind_text(field, 5, value.bytes.c_str(), -1, SQLITE_TRANSIENT);
      else
        sqlite3_bind_blob(field, 5, value.bytes.data(), static_cast<int>(value.bytes.size()),
                          SQLITE_TRANSIENT);
      // The value's text form stands beside the value itself for every kind, numbers included,
      // since the index of this layout is on the name and this text.
      sqlite3_bind_text(field, 6, text.c_str(), -1, SQLITE_TRANSIENT);
      ASSERT_EQ(sqlite3_step(field), SQLITE_DONE);
    }
  }
  // Statements are finalized before the close, because sqlite3_close refuses to close a connection
  // that still has some.
  sqlite3_finalize(head);
  sqlite3_finalize(field);
  sqlite3_close(handle);
}

// The same events stored by this schema, read from a file of the field-rows schema as it is, and
// from such a file once the service has changed it to this schema.
enum class Layout { Packed, FieldRowsRead, FieldRowsChanged };

// Runs each test once for every layout, always over the same six events, so one expected result
// has to hold for all of them. Tests of this suite must only read, because one of the layouts is
// opened read-only.
class EventStoreTest : public testing::StoreDirectory, public ::testing::WithParamInterface<Layout> {
 protected:
  void SetUp() override {
    StoreDirectory::SetUp();
    if (GetParam() == Layout::Packed) {
      database_.emplace(Database::OpenOrCreate(DatabasePath()));
      events_.emplace(*database_);
      for (const vesk::Event& event : Sample()) events_->Add(event);
      return;
    }
    WriteFieldRowsFile(DatabasePath(), Sample());
    // The file is the same in both cases and only the way of opening differs. The read-only
    // opening cannot rewrite it, so queries have to work on the old tables, while OpenOrCreate
    // first converts it.
    database_.emplace(GetParam() == Layout::FieldRowsRead ? Database::OpenReadOnly(DatabasePath())
                                                          : Database::OpenOrCreate(DatabasePath()));
    events_.emplace(*database_);
  }
  std::optional<Database> database_;
  // Built from database_, so it is declared after it and destroyed before it.
  std::optional<EventStore> events_;
};

INSTANTIATE_TEST_SUITE_P(Layouts, EventStoreTest,
                         ::testing::Values(Layout::Packed, Layout::FieldRowsRead, Layout::FieldRowsChanged));

using StoredEventsTest = EventStoreTest;
// A second suite on the same fixture, for the packed layout alone. Its tests add events or change
// the file, which the read-only layout would refuse.
INSTANTIATE_TEST_SUITE_P(Layouts, StoredEventsTest, ::testing::Values(Layout::Packed));

TEST_P(StoredEventsTest, GivesBackEveryValueOfAnEventAsItsKind) {
  // The negative date and the later user id of 0 check that neither value is taken for a missing
  // one.
  vesk::Event event = MakeEvent(40, EventName::ThreatDetected, Danger::High, -5, "");
  // The last character lies beyond U+FFFF and takes two UTF-16 units, so a conversion that handles
  // units one by one would damage it.
  event.AdditionalData[0].Value = quon::Variant::Make<kind::String16>(u"\u00dcn\u00efcode \u2713 \U0001d11e");
  event.User.emplace();
  event.User->UserId = 0;
  event.User->UserName = u"r\u00f6ot";
  const std::uint8_t raw[] = {0, 1, 255};
  // These two bytes are not valid UTF-8, so they come back unchanged only if an 8-bit string is
  // kept as raw bytes.
  event.AdditionalData.push_back(
      {Field::FileName, quon::Variant::Make<kind::String8>(quon::types::string8_t("\xff\x01", 2))});
  // Greater than the largest signed 64-bit integer, the widest SQLite stores. The full value has
  // to return as unsigned, not as -1.
  event.AdditionalData.push_back({Field::TaskId, quon::Variant::Make<kind::UInt64>(UINT64_MAX)});
  event.AdditionalData.push_back({Field::TaskState, quon::Variant::Make<kind::Int32>(-7)});
  event.AdditionalData.push_back({Field::TaskType, quon::Variant::Make<kind::Bool>(true)});
  event.AdditionalData.push_back(
      {Field::ObjectName, quon::Variant::Make<kind::DateTime>(datetime_t{123456789})});
  event.AdditionalData.push_back(
      {Field::ObjectName, quon::Variant::Make<kind::ByteVector>(quon::VariantBytes(raw, 3))});
  // An entry without a value still keeps its place. It is also the third entry with the name
  // ObjectName, so entries must not be merged by name.
  event.AdditionalData.push_back({Field::ObjectName, quon::Variant()});
  events_->Add(event);
  events_->Add(event);  // the same id replaces, it does not add

  const auto found = events_->List(Filter({{"EventId", "==", "40"}}));
  ASSERT_EQ(found.size(), 1u);
  const vesk::Event& back = found[0];
  EXPECT_EQ(back.Date, -5);
  EXPECT_EQ(back.EventType, EventName::ThreatDetected);
  EXPECT_EQ(back.DangerLevel, Danger::High);
  ASSERT_TRUE(back.User);
  EXPECT_EQ(back.User->UserName, event.User->UserName);
  // Fatal, because the loop and the checks after it index the entries by position.
  ASSERT_EQ(back.AdditionalData.size(), event.AdditionalData.size());
  for (std::size_t i = 0; i < event.AdditionalData.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(back.AdditionalData[i].Name, event.AdditionalData[i].Name);
    EXPECT_EQ(back.AdditionalData[i].Value.Kind(), event.AdditionalData[i].Value.Kind());
  }
  EXPECT_EQ(*back.AdditionalData[0].Value.GetIf<kind::String16>(),
            *event.AdditionalData[0].Value.GetIf<kind::String16>());
  const auto& bytes = *back.AdditionalData[1].Value.GetIf<kind::String8>();
  EXPECT_EQ(std::string(bytes.data(), bytes.size()), "\xff\x01");
  EXPECT_EQ(*back.AdditionalData[2].Value.GetIf<kind::UInt64>(), UINT64_MAX);
  EXPECT_EQ(*back.AdditionalData[3].Value.GetIf<kind::Int32>(), -7);
  EXPECT_TRUE(*back.AdditionalData[4].Value.GetIf<kind::Bool>());
  EXPECT_EQ(back.AdditionalData[5].Value.GetIf<kind::DateTime>()->count, 123456789);
  const auto& vector = *back.AdditionalData[6].Value.GetIf<kind::ByteVector>();
  EXPECT_EQ(std::vector<std::uint8_t>(vector.begin(), vector.end()), (std::vector<std::uint8_t>{0, 1, 255}));
  // Six sample events and the new one: storing id 40 twice added only one.
  EXPECT_EQ(events_->Count(vesk::QueryFilter{}), 7u);
  EXPECT_EQ(events_->LargestId(), 40);
}

TEST_P(StoredEventsTest, KeepsEventsOverAReopening) {
  // Closes the first connection, so the events have to come from the file. As events_ was made
  // from that database, the test goes on with a new EventStore.
  database_.reset();
  database_.emplace(Database::OpenOrCreate(DatabasePath()));
  EventStore reopened(*database_);
  EXPECT_EQ(Ids(reopened.List(vesk::QueryFilter{})), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 6}));
  // Opened while the writing connection is still open: a reader has to be able to work beside it.
  // Events 2 and 3 have the task "Update".
  Database reading = Database::OpenReadOnly(DatabasePath());
  EXPECT_EQ(EventStore(reading).Count(Filter({{"TaskName", "==", "Update"}})), 2u);
}

TEST_P(EventStoreTest, SelectsByEveryOperationJoinerAndGroup) {
  // The date of event 3 as local time text. The cases with it therefore split the sample there:
  // ">=" gives 3 to 6, "==" only 3, "<" gives 1 and 2. Its first ten characters, the day, match
  // all six events, which lie within 300 seconds.
  const std::string t2 = LocalTime(kStart + 120);
  // Two rules explain the less obvious results. Equality compares text while order compares
  // numbers, so "02" equals no id, and ">= 05" leaves out 5 and gives only 6. A condition on an
  // additional field needs that field to be present: TaskType "!=" "ODS" gives only event 2, since
  // 3, 4 and 5 have no task type. The case with two groups means (id 1 or 3) and (level 0 or 4),
  // which leaves 1 and 3.
  const struct {
    const char* what;
    vesk::QueryFilter filter;
    std::vector<std::int64_t> ids;
  } cases[] = {
      {"no conditions", Filter({}), {1, 2, 3, 4, 5, 6}},
      {"== on a head number", Filter({{"EventType", "==", "6"}}), {3, 4}},
      {"= as ==", Filter({{"DangerLevel", "=", "4"}}), {1, 5, 6}},
      {"!= on a head number", Filter({{"DangerLevel", "!=", "4"}}), {2, 3, 4}},
      {">", Filter({{"EventId", ">", "4"}}), {5, 6}},
      {">=", Filter({{"EventId", ">=", "4"}}), {4, 5, 6}},
      {"<", Filter({{"EventId", "<", "2"}}), {1}},
      {"<=", Filter({{"EventId", "<=", "2"}}), {1, 2}},
      {"a number with a leading zero equals no text", Filter({{"EventId", "==", "02"}}), {}},
      {"and >= holds only beyond it", Filter({{"EventId", ">=", "05"}}), {6}},
      {"field names in any case", Filter({{"eventid", "<", "2"}}), {1}},
      {"text of a head field", Filter({{"UserName", "==", "ann"}}), {2}},
      {"task name", Filter({{"TaskName", "==", "Scan_My_Computer"}}), {1, 5, 6}},
      {"task name by order", Filter({{"TaskName", ">", "V"}}), {4}},
      {"an additional number, numerically", Filter({{"TaskState", ">", "9"}}), {5}},
      {"an additional number by text", Filter({{"TaskState", "==", "6"}}), {1, 6}},
      {"!= on an additional field needs the field", Filter({{"TaskType", "!=", "ODS"}}), {2}},
      {"like with a leading wildcard", Filter({{"FileName", "like", "%.com"}}), {3}},
      {"like with a trailing wildcard", Filter({{"TaskName", "like", "Scan%"}}), {1, 5, 6}},
      {"like on both ends", Filter({{"FileName", "like", "%ann%"}}), {4}},
      {"a '%' inside stands for itself", Filter({{"FileName", "like", "%100%_sure%"}}), {4}},
      {"'_' is no wildcard", Filter({{"TaskName", "like", "Updat_"}}), {}},
      {"like is case sensitive", Filter({{"TaskName", "like", "scan%"}}), {}},
      {"contains an element of a ':' list", Filter({{"FileName", "contains", "b"}}), {3}},
      {"contains no part of an element", Filter({{"FileName", "contains", "a:b"}}), {}},
      {"operation names in any case", Filter({{"FileName", "LIKE", "%.com"}}), {3}},
      {"a date as local time", Filter({{"Date", ">=", t2.c_str()}}), {3, 4, 5, 6}},
      {"a date to the second", Filter({{"Date", "==", t2.c_str()}}), {3}},
      {"a date before", Filter({{"Date", "<", t2.c_str()}}), {1, 2}},
      {"a date as POSIX seconds", Filter({{"Date", "<=", std::to_string(kStart + 60).c_str()}}), {1, 2}},
      {"a date prefix compares as text",
       Filter({{"Date", "like", (t2.substr(0, 10) + "%").c_str()}}),
       {1, 2, 3, 4, 5, 6}},
      {"an unknown field matches nothing", Filter({{"NoSuchField", "!=", "1"}}), {}},
      {"AND", Filter({{"EventType", "==", "1"}, {"TaskName", "==", "Update"}}), {2}},
      {"OR", Filter({{"EventId", "==", "1", 0, "OR"}, {"EventId", "==", "6", 0, "OR"}}), {1, 6}},
      {"a lower-case joiner",
       Filter({{"EventId", "==", "1", 0, "or"}, {"EventId", "==", "6", 0, "or"}}),
       {1, 6}},
      {"an OR group joined with AND",
       Filter({{"EventType", "==", "1"},
               {"TaskState", "==", "6"},
               {"TaskType", "==", "Update", 1, "OR"},
               {"TaskType", "==", "ODS", 1, "OR"}}),
       {1, 6}},
      {"two groups",
       Filter({{"EventId", "==", "1", 1, "OR"},
               {"EventId", "==", "3", 1, "OR"},
               {"DangerLevel", "==", "0", 2, "OR"},
               {"DangerLevel", "==", "4", 2, "OR"}}),
       {1, 3}},
      {"a value that is SQL stays a value",
       Filter({{"TaskName", "==", "x' OR 1=1; DROP TABLE events; --"}}),
       {4}},
      {"and matches only itself", Filter({{"UserName", "==", "' OR '1'='1"}}), {}},
      {"a field name that is SQL names no field", Filter({{"1=1 OR id", "!=", "0"}}), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Ids(events_->List(c.filter)), c.ids);
    // Count has to agree with List for every filter, so the two cannot drift apart in how they
    // read a condition.
    EXPECT_EQ(events_->Count(c.filter), c.ids.size());
  }
  // Several cases carry a DROP TABLE in a value. Had one been run as SQL, this count would fail.
  EXPECT_EQ(events_->Count(vesk::QueryFilter{}), 6u);  // nothing was dropped
}

TEST_P(EventStoreTest, OrdersAndPages) {
  // Equal values are ordered by id in the direction of the sort, so descending is the exact
  // reverse of ascending. Events without the sorted field come last: "TaskState Desc" gives 5
  // (state 10), then 6 and 1 (state 6), 2 (state 2), and at the end 4 and 3. A page is cut from
  // that order: "Date Desc" with count 2 and offset 1 skips 6 and gives 5 and 4.
  const struct {
    const char* what;
    vesk::QueryFilter filter;
    std::vector<std::int64_t> ids;
  } cases[] = {
      {"by id without an order", Filter({}), {1, 2, 3, 4, 5, 6}},
      {"newest first", Filter({}, "Date Desc"), {6, 5, 4, 3, 2, 1}},
      {"ties by id in the same direction", Filter({}, "DangerLevel Asc"), {3, 4, 2, 1, 5, 6}},
      {"ties descending", Filter({}, "DangerLevel desc"), {6, 5, 1, 2, 4, 3}},
      {"no direction is ascending", Filter({}, "TaskName"), {1, 5, 6, 2, 3, 4}},
      {"by an additional field's value; events without it last",
       Filter({}, "TaskState Desc"),
       {5, 6, 1, 2, 4, 3}},
      {"a page", Filter({}, "Date Desc", 2, 1), {5, 4}},
      {"past the end", Filter({}, "", 5, 4), {5, 6}},
      {"a page of none", Filter({}, "", 0, 0), {}},
      {"a negative offset is the start", Filter({}, "", 2, -3), {1, 2}},
      {"a page of a selection", Filter({{"EventType", "==", "1"}}, "Date Desc", 2, 1), {5, 2}},
      // Pages nearer the end are read from it.
      {"the last page", Filter({}, "", 2, 4), {5, 6}},
      {"the last page by a field's value", Filter({}, "TaskState Desc", 2, 4), {4, 3}},
      {"the last of a selection", Filter({{"EventType", "==", "1"}}, "Date Desc", 1, 3), {1}},
      {"a page ending before the last", Filter({}, "Date Desc", 2, 3), {3, 2}},
      {"a page wholly past the end", Filter({}, "", 2, 10), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Ids(events_->List(c.filter)), c.ids);
  }
  // A count ignores the page.
  EXPECT_EQ(events_->Count(Filter({}, "Date Desc", 2, 1)), 6u);
  // Events 3 and 4 have no task state, yet they count: the order must not act as a condition.
  EXPECT_EQ(events_->Count(Filter({}, "TaskState Desc", 2, 1)), 6u);
}

// Events stored many at a time keep their own ids, past a gap, and replace the ones of ids already
// stored; the count follows.
TEST_P(StoredEventsTest, KeepsTheIdsOfAGroupAcrossGapsAndReplacements) {
  std::vector<vesk::Event> group;
  std::vector<std::int64_t> ids{1, 2, 3, 4, 5, 6};
  // Adds an event to the group and, if its id is new, to the expected ids. Ids up to 6 are already
  // in that list, so a replacement leaves it alone. New ids must be added in rising order, as the
  // list is compared with one sorted by id.
  const auto add = [&](std::int64_t id, const char* task) {
    group.push_back(MakeEvent(id, EventName::ODSProgressChanged, Danger::Informational, kStart + id, task));
    if (id > 6) ids.push_back(id);
  };
  for (std::int64_t id = 10; id < 110; ++id) add(id, id == 50 ? "Other" : "Flood");
  // The last event at this point is id 109. These two lines must stay ahead of the next add, or
  // the user would go to another event.
  group.back().User.emplace();
  group.back().User->UserName = u"someone";
  add(3, "Replaced");
  // The ids jump from 109 to 200, so an id worked out from an event's place in the group would be
  // wrong here.
  for (std::int64_t id = 200; id < 330; ++id) add(id, "Flood");
  events_->AddAll(group);
  EXPECT_EQ(Ids(events_->List(vesk::QueryFilter{})), ids);
  EXPECT_EQ(events_->Count(vesk::QueryFilter{}), ids.size());
  EXPECT_EQ(events_->Count(Filter({{"TaskName", "==", "Replaced"}})), 1u);
  // Each event keeps its own fields and user, whatever the events around it have.
  EXPECT_EQ(Ids(events_->List(Filter({{"TaskName", "==", "Other"}}))), (std::vector<std::int64_t>{50}));
  EXPECT_EQ(Ids(events_->List(Filter({{"UserName", "==", "someone"}}))), (std::vector<std::int64_t>{109}));
  // Ids 10 to 109 without 50 make 99, and 200 to 329 make 130, together 229.
  EXPECT_EQ(events_->Count(Filter({{"TaskName", "==", "Flood"}})), 229u);
}

// The number of all events is kept by the file itself, so another program's changes count too.
TEST_P(StoredEventsTest, CountsEventsThatAnotherProgramRemovedOrAdded) {
  // A plain SQLite connection beside the open store, so the store's own code sees nothing of these
  // changes.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &other), SQLITE_OK);
  RunSql(other,
         "DELETE FROM events WHERE id > 4; INSERT INTO events (id, date, type, danger_level, initiator, "
         "fields) VALUES (9, 0, 1, 4, 2, x'')");
  sqlite3_close(other);
  // Six events, less 5 and 6, plus 9. A number remembered from before the change would still say
  // six.
  EXPECT_EQ(events_->Count(vesk::QueryFilter{}), 5u);
  // Offset 3 with count 2 ends exactly at the fifth and last event, so the page is right only if
  // the new total is known.
  EXPECT_EQ(Ids(events_->List(Filter({}, "", 2, 3))), (std::vector<std::int64_t>{4, 9}));
  events_->Add(Sample()[0]);  // the same id again replaces it
  EXPECT_EQ(events_->Count(vesk::QueryFilter{}), 5u);
}

TEST(EventSchemaChange, BringsAFieldRowsFileToThisSchemaOnce) {
  // A writable array and not a pointer to a literal, because mkdtemp replaces the X characters in
  // place with the name it chose.
  char pattern[] = "/tmp/velt-store-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern), nullptr);
  const std::string path = std::string(pattern) + "/velt-starter.db";
  WriteFieldRowsFile(path, Sample());
  ::testing::internal::CaptureStderr();
  {
    // This opening converts the file, and the scope closes it again, so the checks below read what
    // was really written.
    Database database = Database::OpenOrCreate(path);
    EXPECT_EQ(database.SchemaVersion(), Database::kSchemaVersion);
    EXPECT_FALSE(database.MovedAside());
  }
  Database reading = Database::OpenReadOnly(path);
  EXPECT_EQ(reading.SchemaVersion(), Database::kSchemaVersion);
  // Looks for leftovers by name: neither of these two may remain in the schema after the change.
  Statement tables(reading,
                   "SELECT count(*) FROM sqlite_schema WHERE name IN ('event_fields', 'field_row_events')");
  ASSERT_TRUE(tables.Step());
  EXPECT_EQ(tables.Integer(0), 0);
  // The capture covers both openings, so it is read only after the second one.
  const std::string log = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(log.find("brought to schema version"), std::string::npos) << log;
  EXPECT_EQ(EventStore(reading).Count(vesk::QueryFilter{}), 6u);
  // The read-only connection is still open here. On POSIX systems an open file can be removed, and
  // its data goes when the last user closes it.
  std::filesystem::remove_all(pattern);
}

TEST_P(EventStoreTest, RefusesFiltersItCannotCarryOut) {
  // A filter that cannot be understood is an error, unlike an unknown field name, which simply
  // matches nothing. Joiners must agree within a group, because AND and OR mixed in one group
  // would have no clear meaning.
  const struct {
    const char* what;
    vesk::QueryFilter filter;
  } cases[] = {
      {"unknown operation", Filter({{"EventId", "~", "1"}})},
      {"SQL as operation", Filter({{"EventId", "= 1 OR 1 =", "1"}})},
      {"unknown joiner", Filter({{"EventId", "==", "1", 0, "XOR"}})},
      {"two joiners in one group",
       Filter({{"EventId", "==", "1", 0, "AND"}, {"EventId", "==", "2", 0, "OR"}})},
      {"unknown direction", Filter({}, "Date Sideways")},
      {"SQL as direction", Filter({}, "Date; DROP TABLE events")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(events_->List(c.filter), FilterError);
    EXPECT_THROW(events_->Count(c.filter), FilterError);
  }
  // Shows that the store still answers after the refusals and that no text given as an operation
  // or direction was run.
  EXPECT_EQ(events_->Count(vesk::QueryFilter{}), 6u);
}

TEST(FilterTranslation, PutsNoValueOrFieldNameIntoTheStatement) {
  static constexpr FieldColumn kColumns[] = {{"Name", "name", ColumnKind::Text}};
  // A small field set for the translation alone, with no database behind it. Only "Name" has a
  // column of its own; "FileName" is not listed and has to go through the template for additional
  // fields.
  const FieldSet fields{kColumns, "id IN (SELECT id FROM f WHERE name = {name} AND {test})", "", "id"};
  const char* hostile = "'); DELETE FROM events; --";
  // The same text is used in three places: as the value for a column, as the value for an
  // additional field, and as a field name.
  const SqlQuery query = TranslateFilter(
      Filter({{"Name", "==", hostile}, {"FileName", "like", hostile}, {hostile, "==", "1"}}), fields);
  EXPECT_EQ(query.where.find("DELETE"), std::string::npos) << query.where;
  std::size_t textParameters = 0;
  for (const SqlValue& value : query.parameters)
    if (const auto* text = std::get_if<std::string>(&value); text && *text == hostile) ++textParameters;
  // Two and not three: both values arrive whole as bound parameters, while the text used as a
  // field name names no field and is not passed on.
  EXPECT_EQ(textParameters, 2u);
}

}  // namespace
}  // namespace service::store
