// The database file: kept over a reopening, a refused file set aside, a read-only opening that
// changes nothing; and the task and document stores on it.
#include <gtest/gtest.h>
#include <algorithm>

#include <filesystem>
#include <fstream>

#include "platform/service/store/database.h"
#include "platform/service/store/document_store.h"
#include "platform/service/store/statement.h"
#include "platform/service/store/task_store.h"
#include "platform/service/store/tests/store_fixture.h"

namespace service::store {
namespace {

namespace fs = std::filesystem;

using DatabaseTest = testing::StoreDirectory;

// Gives the fields distinct values, so that a mixed-up column shows in a comparison. The settings
// hold a zero byte and 255, which storage as plain text could lose.
TaskRecord SampleTask(std::string name, std::uint64_t id) {
  TaskRecord task;
  task.name = std::move(name);
  task.id = id;
  task.type = "ODS";
  task.state = 4;
  task.runTimeMs = 1000;
  task.elapsedMs = 250;
  task.progress = 25;
  task.settingsTypeId = 0x1234abcd;
  task.settings = {0, 1, 2, 255};
  task.schedule = {9, 8};
  return task;
}

// The temporary stream is closed at the end of the statement, so the bytes are in the file before
// a caller opens it. Earlier contents are replaced.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Returns bare file names in whatever order the directory gives them, so callers check the count
// before they look at a name.
std::vector<std::string> AsideFiles(const std::string& directory) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    if (entry.path().filename().string().find(".damaged-") != std::string::npos)
      names.push_back(entry.path().filename().string());
  return names;
}

TEST_F(DatabaseTest, ReopeningKeepsTasksInTheirOrderAndDocuments) {
  {
    // The inner scope closes this database before the same path is opened again below.
    Database database = Database::OpenOrCreate(DatabasePath());
    EXPECT_TRUE(database.Created());
    TaskStore tasks(database);
    // Zeta goes in first although both its name and its id sort after Alpha's, so the order
    // checked later can only be that of first storing.
    tasks.Put(SampleTask("Zeta", 2));
    tasks.Put(SampleTask("Alpha", 1));
    TaskRecord changed = SampleTask("Zeta", 2);
    changed.state = 1;
    tasks.Put(changed);
    DocumentStore documents(database);
    documents.Put("network", "settings", {1, 2, 3});
    // An empty document still counts as stored: it has to appear in the listing after the
    // reopening.
    documents.Put("network", "empty", {});
    documents.Put("roles", "1000", {7});
  }
  Database database = Database::OpenOrCreate(DatabasePath());
  EXPECT_FALSE(database.Created());
  EXPECT_FALSE(database.MovedAside());
  const std::vector<TaskRecord> tasks = TaskStore(database).List();
  // Fatal, because the lines below index both elements. Three calls of Put leave two tasks, since
  // the third used a name already stored.
  ASSERT_EQ(tasks.size(), 2u);
  EXPECT_EQ(tasks[0].name, "Zeta");  // an update keeps the task's place
  EXPECT_EQ(tasks[0].state, 1);
  const TaskRecord expected = SampleTask("Alpha", 1);
  EXPECT_EQ(tasks[1].id, expected.id);
  EXPECT_EQ(tasks[1].type, expected.type);
  EXPECT_EQ(tasks[1].elapsedMs, expected.elapsedMs);
  EXPECT_EQ(tasks[1].progress, expected.progress);
  EXPECT_EQ(tasks[1].settingsTypeId, expected.settingsTypeId);
  EXPECT_EQ(tasks[1].settings, expected.settings);
  EXPECT_EQ(tasks[1].schedule, expected.schedule);

  DocumentStore documents(database);
  using Listed = std::vector<std::pair<std::string, Bytes>>;
  // The listing is ordered by name, not by storing: "settings" was put first but comes second. The
  // document of "roles" must not appear.
  EXPECT_EQ(documents.List("network"), (Listed{{"empty", {}}, {"settings", {1, 2, 3}}}));
  EXPECT_EQ(documents.Get("roles", "1000"), Bytes{7});
  EXPECT_FALSE(documents.Get("roles", "0"));
}

TEST_F(DatabaseTest, RemoveSaysWhetherThereWasSomething) {
  Database database = Database::OpenOrCreate(DatabasePath());
  TaskStore tasks(database);
  tasks.Put(SampleTask("One", 1));
  EXPECT_TRUE(tasks.Remove("One"));
  EXPECT_FALSE(tasks.Remove("One"));
  EXPECT_FALSE(tasks.Get("One"));
  DocumentStore documents(database);
  documents.Put("a", "b", {1});
  EXPECT_TRUE(documents.Remove("a", "b"));
  EXPECT_FALSE(documents.Remove("a", "b"));
}

TEST_F(DatabaseTest, AFailedTransactionLeavesNothingBehind) {
  Database database = Database::OpenOrCreate(DatabasePath());
  TaskStore tasks(database);
  // The inner transaction ends normally, yet its write has to vanish too, because the outer one
  // throws afterwards. An inner commit is therefore final only once the outermost transaction
  // commits.
  EXPECT_THROW(database.Transaction([&] {
    tasks.Put(SampleTask("Kept", 1));
    database.Transaction([&] { tasks.Put(SampleTask("Inner", 2)); });
    throw std::runtime_error("abandoned");
  }),
               std::runtime_error);
  EXPECT_TRUE(tasks.List().empty());
  // Shows that the failed transaction was fully closed: a new one can begin on the same database
  // and its write stays.
  database.Transaction([&] { tasks.Put(SampleTask("Kept", 1)); });
  EXPECT_EQ(tasks.List().size(), 1u);
}

TEST_F(DatabaseTest, AFailedNestedTransactionUndoesOnlyItsOwnWrites) {
  Database database = Database::OpenOrCreate(DatabasePath());
  TaskStore tasks(database);
  database.Transaction([&] {
    tasks.Put(SampleTask("Before", 1));
    // The exception is caught inside the outer function, so the outer transaction never sees it
    // and goes on to store "After" and commit.
    EXPECT_THROW(database.Transaction([&] {
      tasks.Put(SampleTask("Inner", 2));
      throw std::runtime_error("abandoned");
    }),
                 std::runtime_error);
    tasks.Put(SampleTask("After", 3));
  });
  std::vector<std::string> names;
  for (const auto& task : tasks.List()) names.push_back(task.name);
  // Sorted so that the check depends only on which tasks survived, not on the order List gives.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"After", "Before"}));
}

TEST_F(DatabaseTest, RefusedFilesAreMovedAsideAndAnEmptyDatabaseStarts) {
  struct Case {
    const char* what;
    // Leaves at the given path a file that OpenOrCreate has to refuse. It runs in a freshly
    // emptied directory, and must close whatever it opens before it returns.
    std::function<void(const std::string&)> spoil;
  };
  const Case cases[] = {
      {"text", [](const std::string& path) { WriteFile(path, "task\t1\tStarted\t0\tODS\tScan\n"); }},
      {"damaged header",
       [](const std::string& path) {
         { Database::OpenOrCreate(path); }
         // Opening for both input and output keeps the existing contents, so only the first 31
         // bytes change. These cover the 16-byte text by which SQLite knows its files.
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         file.write("garbage garbage garbage garbage", 31);
       }},
      {"damaged pages",
       [](const std::string& path) {
         {
           Database database = Database::OpenOrCreate(path);
           TaskStore tasks(database);
           // Enough tasks to fill pages beyond the first, so that the bytes overwritten below
           // belong to pages in use.
           for (std::uint64_t id = 1; id <= 200; ++id)
             tasks.Put(SampleTask("Task " + std::to_string(id), id));
         }
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         // The first 4096 bytes, with the file's header, stay whole. The damage can be found only
         // by looking at the pages behind it.
         file.seekp(4096);  // the second page, from its header on
         file.write(std::string(3000, '\x5a').data(), 3000);
       }},
      {"another application's database",
       [](const std::string& path) {
         Database other = Database::OpenOrCreate(path);
         // This task must not show up in the new database, which the empty task list below
         // confirms.
         TaskStore(other).Put(SampleTask("Theirs", 1));
         Execute(other, "PRAGMA application_id = 7");
       }},
      {"newer schema",
       [](const std::string& path) {
         Database other = Database::OpenOrCreate(path);
         Execute(other, "PRAGMA user_version = 99");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts without the files of the one before, otherwise the count of one moved file
    // would fail from the second case on.
    fs::remove_all(directory_);
    fs::create_directory(directory_);
    c.spoil(DatabasePath());
    // Taken before the opening, since afterwards the path belongs to the new, empty database.
    const auto refusedSize = fs::file_size(DatabasePath());
    ::testing::internal::CaptureStderr();
    Database database = Database::OpenOrCreate(DatabasePath());
    // Ends the capture before the first fatal check, so a failure there cannot leave the error
    // output redirected.
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Fatal, because the checks below dereference the returned path.
    ASSERT_TRUE(database.MovedAside());
    EXPECT_TRUE(database.Created());
    EXPECT_TRUE(TaskStore(database).List().empty());
    const std::vector<std::string> aside = AsideFiles(directory_);
    ASSERT_EQ(aside.size(), 1u) << log;
    EXPECT_EQ(PathOf(aside[0]), *database.MovedAside());
    // An equal size shows that the refused file was kept as it was and not cut short or rewritten.
    EXPECT_EQ(fs::file_size(*database.MovedAside()), refusedSize);
    EXPECT_NE(log.find(*database.MovedAside()), std::string::npos) << log;
    EXPECT_NE(log.find("started an empty one"), std::string::npos) << log;
  }
}

TEST_F(DatabaseTest, ReadOnlyOpeningRefusesWhatIsNotOursAndWritesNothing) {
  // A missing file is an error here, and the next line checks that the attempt did not create one.
  EXPECT_THROW(Database::OpenReadOnly(DatabasePath()), StoreError);
  EXPECT_FALSE(fs::exists(DatabasePath()));
  WriteFile(DatabasePath(), "not a database");
  EXPECT_THROW(Database::OpenReadOnly(DatabasePath()), StoreError);
  // Unlike OpenOrCreate, a read-only opening leaves a refused file where it is.
  EXPECT_TRUE(AsideFiles(directory_).empty());
  // Clears the way for a proper database: with the text still there, OpenOrCreate would move it
  // aside first.
  fs::remove(DatabasePath());
  {
    Database mine = Database::OpenOrCreate(DatabasePath());
    TaskStore(mine).Put(SampleTask("Mine", 1));
  }
  Database reading = Database::OpenReadOnly(DatabasePath());
  TaskStore tasks(reading);
  ASSERT_EQ(tasks.List().size(), 1u);
  // The refusal comes from the write itself, not from the opening, and the last check shows that
  // reading still works after it.
  EXPECT_THROW(tasks.Put(SampleTask("Other", 2)), StoreError);
  EXPECT_EQ(tasks.List().size(), 1u);
}

}  // namespace
}  // namespace service::store
