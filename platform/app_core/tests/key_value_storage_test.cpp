// The service manager's key-value databases: in memory, saved to their files, and damaged files.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "platform/app_core/key_value_storage.h"
#include "platform/app_core/root_locator.h"
#include "platform/app_core/service_manager.h"
#include "platform/app_core/tests/temp_directory.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"

namespace {

using namespace app_core::platform;
using quon::types::string8_t;

quon::objptr_t<KeyValueDatabase> Database(const std::string& path, bool save) {
  quon::objptr_t<KeyValueDatabase> database(new KeyValueDatabase(path, save));
  EXPECT_EQ(database->Open(), 0);
  return database;
}

TEST(KeyValueDatabaseTest, StoresReplacesAndRemovesValues) {
  const auto database = Database("/nonexistent/db", false);
  string8_t value("untouched");
  EXPECT_EQ(database->Get("key", value), quon::errNotFound);
  EXPECT_EQ(value, "untouched");
  EXPECT_EQ(database->Put("key", "one"), 0);
  EXPECT_EQ(database->Put("key", "two"), 0);
  EXPECT_EQ(database->Put("a", ""), 0);
  EXPECT_EQ(database->Get("key", value), 0);
  EXPECT_EQ(value, "two");

  quon::types::vector_t<string8_t> keys;
  EXPECT_EQ(database->GetKeys(keys), 0);
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0], "a");
  EXPECT_EQ(keys[1], "key");

  EXPECT_EQ(database->Remove("key"), 0);
  EXPECT_EQ(database->Remove("key"), quon::sFalse);
  // Saving off: nothing is written anywhere.
  EXPECT_EQ(database->Commit(), 0);
}

TEST(KeyValueDatabaseTest, SavedDatabaseSurvivesReopeningAsOwnerOnlyFile) {
  TempDirectory directory;
  const std::string path = directory / "kvdb-user/settings.kvdb";
  const std::string binary("\0\x01\xff value", 9);
  {
    const auto database = Database(path, true);
    database->Put("binary", string8_t(binary.data(), binary.size()));
    ASSERT_EQ(database->Commit(), 0);
  }
  struct stat status {};
  ASSERT_EQ(stat(path.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  string8_t value;
  EXPECT_EQ(Database(path, true)->Get("binary", value), 0);
  EXPECT_EQ(quon::ToStdString(value), binary);
}

TEST(KeyValueFileTest, RejectsDamagedFiles) {
  const std::string good = EncodeKeyValueFile({{"k", "v"}, {"", "empty key"}});
  KeyValueMap entries{{"kept", "yes"}};
  for (const std::string& bad : {std::string("QKVDB2\n"), good.substr(0, good.size() - 1), std::string()})
    EXPECT_FALSE(DecodeKeyValueFile(bad, entries));
  EXPECT_EQ(entries, (KeyValueMap{{"kept", "yes"}}));
  ASSERT_TRUE(DecodeKeyValueFile(good, entries));
  EXPECT_EQ(entries, (KeyValueMap{{"k", "v"}, {"", "empty key"}}));
}

// An entry of 4 GiB or more would wrap its 32-bit length and make the whole file unreadable.
TEST(KeyValueFileTest, EntryLengthsFitThirtyTwoBits) {
  const struct {
    std::size_t length;
    bool fits;
  } cases[] = {{0, true}, {0xffffffffu, true}, {0x100000000u, false}, {SIZE_MAX, false}};
  for (const auto& c : cases) EXPECT_EQ(FitsEntryLength(c.length), c.fits) << c.length;
}

TEST(ServiceManagerTest, ADamagedSavedDatabaseFailsTheStart) {
  TempDirectory directory;
  std::ofstream(directory / "settings.kvdb") << "not a database";
  app_core::loader::ServiceManagerConfiguration configuration;
  configuration.SettingsDatabasePath = quon::ConvertUtf8ToUtf16((directory / "settings.kvdb").c_str());
  configuration.StorageDatabasePath = quon::ConvertUtf8ToUtf16((directory / "storage.kvdb").c_str());
  quon::objptr_t<RootServiceLocator> locator(new RootServiceLocator());
  ServiceManager manager;
  EXPECT_EQ(manager.Start(*locator, &configuration), quon::errBasesCorrupted);
  EXPECT_FALSE(manager.IsRunning());
  configuration.SaveSettings = false;  // an unsaved database never reads its file
  EXPECT_EQ(manager.Start(*locator, &configuration), 0);
  EXPECT_EQ(manager.Stop(*locator), 0);
  EXPECT_EQ(manager.Stop(*locator), quon::sFalse);
}

}  // namespace
