// The JSON settings reader: flattening order, key components, value texts and failures.
#include <gtest/gtest.h>

#include <string>

#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"
#include "vesk_common/settings/settings_json_reader.h"
#include "vesk_common/settings/tests/settings_reader_test_files.h"

namespace vesk::tools::json {
namespace {

using vesk::settings::SettingsChangeList;
using vesk::settings::testing_files::Describe;
using vesk::settings::testing_files::WriteTempFile;

// Writes JSON texts to a file, loads them with LoadChangeListJson and compares the flat list it
// makes. Nested names are joined by dots, array positions become item names, and only scalar
// values turn into items. A document that cannot be parsed gives no items, while a failure during
// the walk keeps those already added. Both return this result and are told apart by the trace
// message, which names the file.
constexpr result_t kUnspecifiedError = quon::MakeResult(0x8000004b);

class JsonReaderTest : public testing::Test {
 protected:
  JsonReaderTest() { locator_.Register<quon::ITracer>(&tracer_); }

  std::string WriteFile(const std::string& content) {
    return WriteTempFile("settings_json_reader_test.json", content);
  }

  // The path is kept because the expected trace messages contain it.
  result_t Load(const std::string& content, SettingsChangeList& list) {
    path_ = WriteFile(content);
    return LoadChangeListJson(&locator_, path_, list);
  }

  bool Traced(const std::string& text) const { return tracer_.Joined().find(text) != std::string::npos; }

  test_support::RecordingTracer tracer_;
  test_support::FakeServiceLocator locator_;
  std::string path_;
};

// Members come in the byte order of their names, not as written: B, a, ab. Names made of digits
// become item names with at least four digits, so 12 gives item_0012 and 12345 gives item_12345.
// Nulls are left out, and a document that is a single scalar gives nothing because it has no name.
TEST_F(JsonReaderTest, FlattensMembersToDottedKeysInLibraryOrder) {
  struct Case {
    const char* json;
    // The nodisplay_ prefix drops only a scalar: an object of such a name is still walked, as
    // nodisplay_X.a shows. Fractions are written with 17 significant digits, hence
    // 0.10000000000000001 for 0.1, while 0.5 is exact and stays short. A string ends at its first
    // zero character.
    const char* items;
  } cases[] = {
      {R"({"ScanScope":[{"Path":"/home","Enabled":true}],"Action":2,"nodisplay_Id":7})",
       "Action=2;ScanScope.item_0000.Enabled=true;ScanScope.item_0000.Path=/home;"},
      {R"({"A":{"B":1,"C":[true,"x"]}})", "A.B=1;A.C.item_0000=true;A.C.item_0001=x;"},
      {R"({"12":"a","0007":"b","12345":"c"})", "item_0007=b;item_0012=a;item_12345=c;"},
      {R"({"n":null,"z":0})", "z=0;"},
      {R"({"nodisplay_":1,"nodisplay":2,"nodisplay_X":{"a":1}})", "nodisplay=2;nodisplay_X.a=1;"},
      {R"({"a":-3,"b":1.5,"c":false,"d":0.1,"e":1e2,"f":0.5})",
       "a=-3;b=1.5;c=false;d=0.10000000000000001;e=100;f=0.5;"},
      {R"({"a":{"":1}})", "a.=1;"},
      {R"({"ab":1,"a":2,"B":3})", "B=3;a=2;ab=1;"},
      {R"({"s":"cut\u0000here"})", "s=cut;"},
      {R"([{"x":1},"y"])", "item_0000.x=1;item_0001=y;"},
      {"// a comment\n{\"a\": /* inline */ 1}", "a=1;"},
      {"42", ""},
      {R"("text")", ""},
      {"null", ""},
  };
  for (const Case& c : cases) {
    SettingsChangeList list;
    EXPECT_EQ(Load(c.json, list), quon::sOk) << c.json;
    EXPECT_EQ(Describe(list), c.items) << c.json;
    EXPECT_TRUE(list.ReplaceNested);
  }
}

TEST_F(JsonReaderTest, SiblingsDoNotSeeEachOthersDeeperComponents) {
  SettingsChangeList list;
  EXPECT_EQ(Load(R"({"a":{"deep":{"x":1}},"b":{"y":2},"c":3})", list), quon::sOk);
  // The key path has to be cut back after each member; a component left over from a.deep would
  // turn up in the key of b.y.
  EXPECT_EQ(Describe(list), "a.deep.x=1;b.y=2;c=3;");
}

TEST_F(JsonReaderTest, AppendsAfterExistingItems) {
  SettingsChangeList list;
  list.Append("first", "0");
  EXPECT_EQ(Load(R"({"a":1})", list), quon::sOk);
  EXPECT_EQ(Describe(list), "first=0;a=1;");
}

TEST_F(JsonReaderTest, InvalidOrMissingDocumentFailsWithoutItems) {
  // In turn: no document at all, a missing value, a name without quotes and a missing colon. None
  // adds an item, even where a member had begun.
  for (const char* bad : {"", "{\"a\":", "{a:1}", "{\"a\" 1}"}) {
    SettingsChangeList list;
    EXPECT_EQ(Load(bad, list), kUnspecifiedError) << bad;
    EXPECT_TRUE(list.Items.empty());
    EXPECT_TRUE(list.ReplaceNested);
    EXPECT_TRUE(Traced("Invalid json file " + path_)) << bad;
  }
  SettingsChangeList list;
  // A file that does not exist gets the same message as one with bad syntax.
  const std::string missing = testing::TempDir() + "no-such-dir/none.json";
  EXPECT_EQ(LoadChangeListJson(&locator_, missing, list), kUnspecifiedError);
  EXPECT_TRUE(Traced("Invalid json file " + missing));
}

// Too deep a nesting is reported in the words used for walk failures, not as an invalid file, yet
// no item has been added by then.
TEST_F(JsonReaderTest, NestingBeyondTheReadersLimitFailsWithoutItems) {
  SettingsChangeList list;
  EXPECT_EQ(Load(std::string(1005, '['), list), kUnspecifiedError);
  EXPECT_TRUE(list.Items.empty());
  EXPECT_TRUE(Traced("Cannot read settings from file " + path_)) << tracer_.Joined();
}

TEST_F(JsonReaderTest, WalkFailuresKeepEarlierItemsAndTraceTheReason) {
  struct Case {
    const char* json;
    const char* items;
    const char* reason;
  } cases[] = {
      {R"({"a":1,"b":{"99999999999":2}})", "a=1;", "stoi"},
  };
  for (const Case& c : cases) {
    SettingsChangeList list;
    EXPECT_EQ(Load(c.json, list), kUnspecifiedError) << c.json;
    EXPECT_EQ(Describe(list), c.items) << c.json;
    EXPECT_TRUE(Traced("Cannot read settings from file " + path_ + ": " + c.reason)) << tracer_.Joined();
  }
}

// The list has no way to say "empty": b, c and d.e leave no trace in it, so applying it cannot
// clear a list.
TEST_F(JsonReaderTest, EmptyListsAndObjectsAddNothing) {
  SettingsChangeList list;
  EXPECT_EQ(Load(R"({"a":1,"b":[],"c":{},"d":{"e":[],"f":2}})", list), quon::sOk);
  EXPECT_EQ(Describe(list), "a=1;d.f=2;");
}

TEST_F(JsonReaderTest, WorksWithoutATracer) {
  // Without a tracer the load still succeeds, and the string arrives without its quotes.
  test_support::FakeServiceLocator empty;
  SettingsChangeList list;
  EXPECT_EQ(LoadChangeListJson(&empty, WriteFile(R"({"a":"b"})"), list), quon::sOk);
  EXPECT_EQ(Describe(list), "a=b;");
  EXPECT_EQ(tracer_.References(), 0);
}

}  // namespace
}  // namespace vesk::tools::json
