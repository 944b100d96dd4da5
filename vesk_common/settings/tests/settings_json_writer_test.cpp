// The display rewrite of settings JSON and the whole JSON write over the real settings services.
#include "vesk_common/settings/settings_json_writer.h"

#include <gtest/gtest.h>

#include <json/reader.h>
#include <sstream>

#include "vesk_common/settings/tests/settings_services_fixture.h"

namespace {

// Covers the JSON shown to users on two levels. The display tests change a parsed value and
// compare it with a parsed expectation, so member order and spacing do not count. The writer tests
// send a Sample through WriteSettingsJson, with the storage factory, serializer and JSON factory
// all served by the locator, and parse what reaches the stream.
Json::Value Parse(const std::string& text) {
  Json::Value value;
  EXPECT_TRUE(Json::Reader().parse(text, value)) << text;
  return value;
}

// Both steps change the value in place: texts are rewritten first, then hidden members are taken
// out.
Json::Value Displayed(const std::string& text) {
  Json::Value value = Parse(text);
  vesk::tools::RewriteSettingsJsonForDisplay(value);
  vesk::tools::RemoveHiddenJsonMembers(value);
  return value;
}

// Booleans turn into Yes and No, but RunMissedStartRules is special: true gives "1", and false,
// null or a string gives "0". Level 2 is replaced by its name, while other numbers and nulls stay
// as they are.
TEST(SettingsJsonDisplay, RewritesBooleansEnumerationsAndRunMissedStartRules) {
  const struct {
    const char* input;
    const char* expected;
  } cases[] = {
      {R"({"Enabled": true, "Off": false})", R"({"Enabled": "Yes", "Off": "No"})"},
      {R"({"RunMissedStartRules": true})", R"({"RunMissedStartRules": "1"})"},
      {R"({"RunMissedStartRules": false})", R"({"RunMissedStartRules": "0"})"},
      {R"({"RunMissedStartRules": null})", R"({"RunMissedStartRules": "0"})"},
      {R"({"RunMissedStartRules": "x"})", R"({"RunMissedStartRules": "0"})"},
      {R"({"HeuristicLevel": 2})", R"({"HeuristicLevel": "Deep"})"},
      {R"({"Ratio": 0.5, "Count": 7, "Gone": null})", R"({"Ratio": 0.5, "Count": 7, "Gone": null})"},
      {R"([true, {"A": [false]}])", R"(["Yes", {"A": ["No"]}])"},
  };
  for (const auto& c : cases) EXPECT_EQ(Displayed(c.input), Parse(c.expected)) << c.input;
}

// Hidden are unique_id and names that start with nodisplay_, the bare prefix included; nodisplay
// without the underscore stays. An object goes with all its contents, unlike in the JSON reader,
// which still walks it.
TEST(SettingsJsonDisplay, RemovesHiddenMembersAtEveryDepth) {
  EXPECT_EQ(Displayed(R"({"unique_id": 1, "nodisplay_": 2, "nodisplay": 3,
                          "L": [{"unique_id": 4, "nodisplay_x": {"a": 1}, "P": "/home"}],
                          "S": {"unique_id": 5, "V": 6}})"),
            Parse(R"({"nodisplay": 3, "L": [{"P": "/home"}], "S": {"V": 6}})"));
}

// Empty containers survive here, though the JSON reader makes no items from them; the hidden one
// goes because of its name.
TEST(SettingsJsonDisplay, EmptyListsAndObjectsStayAsTheyAre) {
  EXPECT_EQ(Displayed(R"({"A": {"B": [], "C": true}, "nodisplay_x": {}, "L": []})"),
            Parse(R"({"A": {"B": [], "C": "Yes"}, "L": []})"));
}

class SettingsJsonWriterTest : public settings_testing::SettingsToolsTest {
 protected:
  // The base fixture has already registered the storage factory and the serializer; the JSON
  // factory is the one service still needed.
  SettingsJsonWriterTest() { locator.Register<quon::IJsonStorageFactory>(jsonFactory.Get()); }
};

TEST_F(SettingsJsonWriterTest, WritesSettingsForDisplay) {
  settings_testing::Sample demo;
  demo.HeuristicLevel = 2;
  demo.Tag = quon::types::string8_t("t");
  demo.limits.Lower = 5;
  demo.ranges.push_back(settings_testing::Limits{1, 0});
  demo.ports.push_back(80);
  demo.names.push_back(quon::types::string16_t(u"n"));
  std::ostringstream out;
  EXPECT_EQ(vesk::tools::WriteSettingsJson(&locator, Hold(demo), out), quon::sOk);
  const Json::Value written = Parse(out.str());
  EXPECT_EQ(written["HeuristicLevel"], Json::Value("Deep")) << out.str();
  EXPECT_EQ(written["Tag"], Json::Value("t"));
  // Read with asString so that the check holds whether the number was written as a number or as
  // text.
  EXPECT_EQ(written["limits"]["Lower"].asString(), "5");
  EXPECT_EQ(written["ranges"][0]["Lower"].asString(), "1");
  EXPECT_EQ(written["ports"][0].asString(), "80");
  // Enabled belongs to common but is written at the top level, and its default false is shown as
  // No.
  EXPECT_EQ(written["Enabled"], Json::Value("No"));
  // Searching the raw text finds an id at any depth, also inside ranges or limits.
  EXPECT_EQ(out.str().find("unique_id"), std::string::npos);
}

// Although the function returns a result, a failed lookup leaves it as an exception carrying the
// locator's code.
TEST_F(SettingsJsonWriterTest, MissingJsonFactoryThrowsItsResult) {
  locator.FailLookup(quon::IJsonStorageFactory::IID, quon::MakeResult(0x8000004C));
  std::ostringstream out;
  try {
    vesk::tools::WriteSettingsJson(&locator, Hold(settings_testing::Sample()), out);
    FAIL() << "no exception";
  } catch (const quon::CheckResultFailedException& error) {
    EXPECT_EQ(error.Code(), quon::MakeResult(0x8000004C));
  }
  // The failure must come before the first byte is written, so a caller's stream holds no half
  // document.
  EXPECT_EQ(out.str(), "");
}

}  // namespace
