// Backup records: kept whole with their content, selected and paged by the backup filter's fields.
#include "platform/service/store/backup_store.h"

#include <gtest/gtest.h>

#include <ctime>

#include "platform/service/store/query_sql.h"
#include "platform/service/store/tests/store_fixture.h"
#include "quon/datetime/datetime.h"
#include "quon/encoding/conversions.h"

namespace service::store {
namespace {

using testing::LocalTime;
// Exercises BackupStore against a real database file that the fixture creates for each test with
// three records, added a minute apart from this moment on. One test follows a record through put,
// get, list and remove; a table of filters checks which ids come back and in what order; the last
// checks that fields of events are refused. The expected ids depend on the names, sizes and times
// given in SetUp, so a change there affects the whole table.
constexpr std::int64_t kStart = 1767000000;

// Scales POSIX seconds to ticks, then shifts them to the tick epoch.
std::int64_t Ticks(std::int64_t seconds) {
  return seconds * quon::datetime::kTicksPerSecond + quon::datetime::kPosixEpochTicks;
}

BackupRecord Record(std::uint64_t id, const std::string& file, std::int32_t danger, bool compound,
                    std::int64_t seconds, std::uint64_t size) {
  BackupRecord record;
  record.objectId = id;
  record.fileName = file;
  record.dangerLevel = danger;
  record.detectType = 1;
  // The same in each record, so ordering by DetectName is decided by the tie-break alone.
  record.detectName = "EICAR-Test-File";
  record.compoundObject = compound;
  record.addTime = Ticks(seconds) + 1234;  // a fraction of a second past
  record.fileSize = size;
  return record;
}

// Builds a filter of at most one condition: an empty field name adds none, leaving only the order.
// The value is passed as text even for numbers and times.
vesk::QueryFilter Filter(const char* field, const char* operation, const std::string& value,
                         const char* order = "") {
  vesk::QueryFilter filter;
  if (*field) {
    vesk::QueryCondition condition;
    condition.fieldName = quon::ConvertUtf8ToUtf16(field);
    condition.operation = quon::ConvertUtf8ToUtf16(operation);
    condition.value = quon::Variant::Make<quon::variant_kind::String16>(quon::ConvertUtf8ToUtf16(value));
    filter.conditions.push_back(condition);
  }
  filter.extraText = quon::ConvertUtf8ToUtf16(order);
  return filter;
}

class BackupStoreTest : public testing::StoreDirectory {
 protected:
  void SetUp() override {
    // The base class goes first, before its DatabasePath is used.
    StoreDirectory::SetUp();
    database_.emplace(Database::OpenOrCreate(DatabasePath()));
    backup_.emplace(*database_);
    backup_->Put(Record(1, "/home/ann/a.exe", 0, false, kStart, 100));
    backup_->Put(Record(2, "/home/bob/archive.zip", 1, true, kStart + 60, 2048));
    backup_->Put(Record(3, "/tmp/b.exe", 0, false, kStart + 120, 7));
  }
  std::vector<std::uint64_t> Ids(const vesk::QueryFilter& filter) {
    std::vector<std::uint64_t> ids;
    for (const BackupRecord& record : backup_->List(filter)) ids.push_back(record.objectId);
    return ids;
  }
  // Declared before the store that is built on it, so it is destroyed after the store.
  std::optional<Database> database_;
  std::optional<BackupStore> backup_;
};

TEST_F(BackupStoreTest, KeepsARecordWithItsContentUntilRemoved) {
  // An id outside the fixture's 1 to 3, so this adds a record and replaces none.
  BackupRecord record = Record(9, "/srv/x", 2, true, kStart, 3);
  record.content = {0, 1, 2};
  record.contentPath = "/var/opt/quillmark/velt/private/backup/9";
  backup_->Put(record);
  const auto back = backup_->Get(9);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->fileName, "/srv/x");
  EXPECT_EQ(back->dangerLevel, 2);
  EXPECT_TRUE(back->compoundObject);
  // The full tick value survives, including the part below a second that filters ignore.
  EXPECT_EQ(back->addTime, record.addTime);
  EXPECT_EQ(back->content, record.content);
  EXPECT_EQ(back->contentPath, record.contentPath);
  // Lists leave the content out.
  const auto listed = backup_->List(Filter("ObjectId", "==", "9"));
  // Stops the test here on a wrong size, before listed[0] is read.
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_TRUE(listed[0].content.empty());
  EXPECT_TRUE(backup_->Remove(9));
  EXPECT_FALSE(backup_->Remove(9));
  EXPECT_FALSE(backup_->Get(9));
}

TEST_F(BackupStoreTest, SelectsByItsFields) {
  // Computed with the local time zone, since a time's text form is local.
  const std::string second = LocalTime(kStart + 60);
  // Sizes are 100, 2048 and 7, so "> 99" picks 1 and 2; compared byte-wise, none would pass, as
  // "100" and "2048" sort before "99". Record 2 lies 1234 ticks past its second, yet "==" finds it
  // and ">" leaves it out, which shows that times compare by whole seconds. With equal detect
  // names a descending order also runs the ids downwards: 3, 2, 1.
  const struct {
    const char* what;
    vesk::QueryFilter filter;
    std::vector<std::uint64_t> ids;
  } cases[] = {
      {"all", Filter("", "", ""), {1, 2, 3}},
      {"file name", Filter("FileName", "like", "%.exe"), {1, 3}},
      {"danger level", Filter("DangerLevel", "==", "0"), {1, 3}},
      {"compound object", Filter("CompoundObject", "==", "Yes"), {2}},
      {"file size numerically", Filter("FileSize", ">", "99"), {1, 2}},
      {"add time to the second", Filter("AddTime", "==", second), {2}},
      {"add time after", Filter("AddTime", ">", second), {3}},
      {"add time from", Filter("AddTime", ">=", second), {2, 3}},
      {"add time as POSIX seconds", Filter("AddTime", "<", std::to_string(kStart + 60)), {1}},
      {"largest first", Filter("", "", "", "FileSize Desc"), {2, 1, 3}},
      {"by detect name, ties by id", Filter("", "", "", "DetectName Desc"), {3, 2, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Ids(c.filter), c.ids);
    // The count has to agree with the list for the same filter.
    EXPECT_EQ(backup_->Count(c.filter), c.ids.size());
  }
}

// TaskName is refused both as a condition and as an order, through List and through Count, instead
// of quietly matching nothing.
TEST_F(BackupStoreTest, RefusesFieldsOfEvents) {
  EXPECT_THROW(backup_->List(Filter("TaskName", "==", "Update")), FilterError);
  EXPECT_THROW(backup_->Count(Filter("", "", "", "TaskName Asc")), FilterError);
}

}  // namespace
}  // namespace service::store
