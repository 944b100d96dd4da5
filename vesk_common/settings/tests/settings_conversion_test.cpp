// Tests of typed settings built from change lists and change lists made from typed settings.
#include "vesk_common/settings/settings_conversion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "vesk_common/settings/tests/settings_services_fixture.h"

namespace {

using settings_testing::Limits;
using settings_testing::Sample;

// Takes typed settings through their text form and back: SettingsFromChangeList applies key and
// value items over the defaults of a Sample, ChangeListFromSettings fills a list from one. Both
// work on the services the fixture puts in the locator. Failures come back as this one result and
// leave the output argument as it was, except that a value that cannot be parsed leaves as an
// exception.
constexpr result_t kFailed = quon::MakeResult(0x8000004b);

// Copies by size and not up to a terminator, so a zero byte inside the text would survive the
// comparison.
std::string Text(const quon::types::string8_t& text) { return std::string(text.data(), text.size()); }

class SettingsConversionTest : public settings_testing::SettingsToolsTest {
 protected:
  // Each record is searched on its own, so a text spread over two records is not found.
  bool Traced(const std::string& text) const {
    for (const std::string& record : tracer.Records())
      if (record.find(text) != std::string::npos) return true;
    return false;
  }

  static std::vector<std::string> Items(const vesk::settings::SettingsChangeList& list) {
    std::vector<std::string> items;
    for (const auto& item : list.Items) items.push_back(Text(item.Key) + "=" + Text(item.Value));
    return items;
  }
};

// The stale tag must be gone afterwards: an empty list resets the output to the defaults and does
// not mean "change nothing".
TEST_F(SettingsConversionTest, EmptyListGivesTheDefaults) {
  Sample out;
  out.Tag = quon::types::string8_t("stale");
  ASSERT_EQ(vesk::tools::SettingsFromChangeList(&locator, vesk::settings::SettingsChangeList(), out),
            quon::sOk);
  EXPECT_EQ(out, Sample());
}

// The list sets no TypeId and is accepted all the same. The key ports.item_0000 creates the first
// element of a list that is empty by default.
TEST_F(SettingsConversionTest, ChangesApplyOverTheDefaultsWithoutTypeCheck) {
  vesk::settings::SettingsChangeList list;
  list.Append("limits.Lower", "3");
  list.Append("ports.item_0000", "8");
  Sample out;
  ASSERT_EQ(vesk::tools::SettingsFromChangeList(&locator, list, out), quon::sOk);
  EXPECT_EQ(out.limits.Lower, 3u);
  ASSERT_EQ(out.ports.size(), 1u);
  EXPECT_EQ(out.ports[0], 8u);
}

// The output is assigned only once all changes have been applied, so the earlier tag is still
// there. The trace names the key that was not found.
TEST_F(SettingsConversionTest, UnknownKeyFailsAndLeavesTheOutputAlone) {
  vesk::settings::SettingsChangeList list;
  list.Append("Missing", "1");
  Sample out;
  out.Tag = quon::types::string8_t("kept");
  EXPECT_EQ(vesk::tools::SettingsFromChangeList(&locator, list, out), kFailed);
  EXPECT_TRUE(Traced("SettingsFromChangeList: Missing"));
  EXPECT_EQ(Text(out.Tag), "kept");
}

// A caller has to expect both ways of failing: an unknown key gives a result code, a bad value
// throws.
TEST_F(SettingsConversionTest, UnparsableValueLeavesAsItsException) {
  vesk::settings::SettingsChangeList list;
  list.Append("HeuristicLevel", "Nonsense");
  Sample out;
  EXPECT_THROW(vesk::tools::SettingsFromChangeList(&locator, list, out),
               vesk::tools::ValueParseErrorException);
}

TEST_F(SettingsConversionTest, MissingAllocatorFails) {
  // The locator's errNotFound is not handed on; both directions report the general failure
  // instead.
  locator.FailLookup(quon::IAllocator::IID, quon::errNotFound);
  Sample out;
  EXPECT_EQ(vesk::tools::SettingsFromChangeList(&locator, vesk::settings::SettingsChangeList(), out),
            kFailed);
  vesk::settings::SettingsChangeList list;
  EXPECT_EQ(vesk::tools::ChangeListFromSettings(&locator, Sample(), list), kFailed);
  EXPECT_TRUE(Traced("ChangeListFromSettings: "));
}

TEST_F(SettingsConversionTest, ListDescribesTheSettingsAndReplacesEarlierItems) {
  Sample demo;
  demo.HeuristicLevel = 2;
  demo.common.Enabled = true;
  demo.ranges.push_back(Limits{4, 6});
  demo.Tag = quon::types::string8_t("t");
  demo.limits.Lower = 5;
  demo.ports.push_back(9);
  vesk::settings::SettingsChangeList list;
  // The list starts out used, to show what a successful call overwrites: the items and TypeId are
  // reset and ReplaceNested is set, while ServiceFlag keeps its value.
  list.Append("Earlier", "x");
  list.TypeId = 7;
  list.ServiceFlag = true;
  ASSERT_EQ(vesk::tools::ChangeListFromSettings(&locator, demo, list), quon::sOk);
  const std::vector<std::string> items = Items(list);
  // Members of common are written without a "common." prefix and come before the structure's own.
  EXPECT_EQ(items.front(), "Enabled=Yes");
  EXPECT_NE(std::find(items.begin(), items.end(), "HeuristicLevel=Deep"), items.end());
  EXPECT_NE(std::find(items.begin(), items.end(), "Tag=t"), items.end());
  EXPECT_NE(std::find(items.begin(), items.end(), "ranges.item_0000.Upper=6"), items.end());
  EXPECT_NE(std::find(items.begin(), items.end(), "limits.Lower=5"), items.end());
  EXPECT_NE(std::find(items.begin(), items.end(), "ports.item_0000=9"), items.end());
  EXPECT_EQ(std::find(items.begin(), items.end(), "Earlier=x"), items.end());
  EXPECT_EQ(list.TypeId, 0u);
  EXPECT_TRUE(list.ReplaceNested);
  EXPECT_TRUE(list.ServiceFlag);

  Sample back;
  // The call above left TypeId at 0. Here it is set to the structure's own id, which is accepted
  // too, and equality with demo shows that no member got lost in the text form.
  list.TypeId = Sample::SERID;
  ASSERT_EQ(vesk::tools::SettingsFromChangeList(&locator, list, back), quon::sOk);
  EXPECT_EQ(back, demo);
}

// Key, equals sign and value count together, and 4097 is one byte more than the ini reader takes
// in a line. The earlier item must survive, although a successful call would have replaced it.
TEST_F(SettingsConversionTest, OverlongLineFailsAndKeepsTheList) {
  Sample demo;
  demo.Tag = quon::types::string8_t(std::string(4093, 'a'));  // "Tag=" and the text: 4097 bytes
  vesk::settings::SettingsChangeList list;
  list.Append("Earlier", "x");
  EXPECT_EQ(vesk::tools::ChangeListFromSettings(&locator, demo, list), kFailed);
  EXPECT_EQ(Items(list), std::vector<std::string>{"Earlier=x"});
}

}  // namespace
