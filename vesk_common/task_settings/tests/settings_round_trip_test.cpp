// Default task settings written out and read back: as settings text and as
// JSON, the second writing equals the first, empty lists included.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "quon/encoding/conversions.h"
#include "vesk_common/settings/settings_ini_reader.h"
#include "vesk_common/settings/settings_json_reader.h"
#include "vesk_common/settings/settings_json_writer.h"
#include "vesk_common/settings/settings_text.h"
#include "vesk_common/settings/settings_update.h"
#include "vesk_common/task_settings/task_defaults.h"
#include "vesk_common/task_settings/tests/task_settings_fixture.h"

namespace {

// Sends the default settings of each listed task type through a writer, a reader and a change
// list, then applies that list to a blank structure and writes the result again. The two writings
// must be identical. Starting from a blank structure instead of the defaults means list entries
// can only come from what was read back.
const char16_t* const kCreatableTypes[] = {
    u"Backup",     u"Update",        u"OAS",         u"ODS",           u"Rollback",
    u"OAFIM",      u"ODFIM",         u"AntiCryptor", u"Firewall",      u"DeviceControl",
    u"WTP",        u"RDS",           u"NTP",         u"ContainerScan", u"BehaviorDetection",
    u"AppControl", u"InventoryScan",
};

class SettingsRoundTrip : public task_settings_testing::TaskSettingsTest {
 protected:
  // Uses EXPECT because a fatal ASSERT returns without a value, which does not compile in a
  // function that returns one.
  quon::any_struct_t Defaults(const char16_t* type) {
    quon::any_struct_t settings;
    EXPECT_EQ(vesk::settings::MakeDefaultTaskSettings(&locator, u"Round_Trip", quon::types::string16_t(type),
                                                      settings),
              quon::sOk);
    return settings;
  }

  // A structure of the same type with nothing but its members' own initial
  // values: lists empty.
  quon::any_struct_t Blank(const quon::any_struct_t& like) {
    quon::any_struct_t blank;
    // The type is taken from the argument at run time, so one helper serves the whole table. The
    // fixture's allocator is passed in, so the structure should not outlive the fixture.
    quon::any_struct_t::create(blank, nullptr, like.type(), quon::abi_v1_allocator(&allocator));
    return blank;
  }

  quon::any_struct_t Applied(const quon::any_struct_t& like, vesk::settings::SettingsChangeList& list) {
    // Changes the caller's list: it is stamped with the type of the settings it was read from
    // before the update runs.
    list.TypeId = like.type()->serid;
    const quon::any_struct_t blank = Blank(like);
    quon::any_struct_t updated;
    vesk::ValidationMessages messages;
    EXPECT_EQ(vesk::tools::UpdateSettings(&locator, blank, list, updated, messages), quon::sOk)
        << TracedText();
    return updated;
  }

  std::string Text(const quon::any_struct_t& settings) {
    std::ostringstream out;
    vesk::tools::WriteSettingsText(&locator, settings, {}, out);
    return out.str();
  }

  std::string Json(const quon::any_struct_t& settings) {
    std::ostringstream out;
    EXPECT_EQ(vesk::tools::WriteSettingsJson(&locator, settings, out), quon::sOk);
    return out.str();
  }

  std::string TracedText() const {
    std::string all;
    for (const std::string& record : tracer.Records()) all += record + "\n";
    return all;
  }

  // The process id keeps test processes running at the same time from overwriting each other's
  // file.
  const std::filesystem::path file_ = std::filesystem::temp_directory_path() /
                                      ("settings_round_trip_" + std::to_string(::getpid()) + ".json");
  // Removing a file that does not exist is no error, so the text test, which writes none, can
  // share this.
  ~SettingsRoundTrip() override { std::filesystem::remove(file_); }
};

TEST_F(SettingsRoundTrip, TextReadsBackToTheSameSettings) {
  for (const char16_t* type : kCreatableTypes) {
    const quon::any_struct_t settings = Defaults(type);
    const std::string written = Text(settings);
    std::istringstream in(written);
    vesk::settings::SettingsChangeList list;
    vesk::tools::ReadIniImpl(nullptr, in, std::string(), list);
    // Set by hand after reading, while the JSON test applies its list just as the loader filled
    // it.
    list.ReplaceNested = true;
    EXPECT_EQ(Text(Applied(settings, list)), written) << quon::ConvertUtf16ToUtf8Replacing(type);
  }
}

TEST_F(SettingsRoundTrip, JsonReadsBackToTheSameSettings) {
  for (const char16_t* type : kCreatableTypes) {
    const quon::any_struct_t settings = Defaults(type);
    const std::string written = Json(settings);
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is loaded. Each pass truncates what the previous type wrote.
    std::ofstream(file_) << written;
    vesk::settings::SettingsChangeList list;
    // A failed load ends the test, as there is no list worth applying; a mismatch below only names
    // the type and lets the loop go on.
    ASSERT_EQ(vesk::tools::json::LoadChangeListJson(&locator, file_.string(), list), quon::sOk)
        << written << TracedText();
    EXPECT_EQ(Json(Applied(settings, list)), written) << quon::ConvertUtf16ToUtf8Replacing(type);
  }
}

}  // namespace
