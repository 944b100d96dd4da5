// The conversions between change lists and settings structures made for the
// product's structures.
#include "vesk_common/task_settings/list_conversions.h"

#include <gtest/gtest.h>

#include <string>

#include "vesk_common/task_settings/task_defaults.h"
#include "vesk_common/task_settings/tests/task_settings_fixture.h"

namespace {

using namespace vesk::settings;

// Exercises both directions of the conversion between change lists and settings structures. The
// first test applies lists to the two list settings structures, and the second flattens default
// ODS settings into key and value pairs. Both use the locator held by the shared fixture.
std::string Text(const Text8& text) { return std::string(text.data(), text.size()); }

class ListConversions : public task_settings_testing::TaskSettingsTest {};

TEST_F(ListConversions, ListSettingsStartFromTheirDefaultsAndTakeChanges) {
  ExtendedListSettings extended;
  extended.Value1 = 9;
  // Even an empty list overwrites the target: the 9 stored in Value1 beforehand must not survive.
  ASSERT_EQ(vesk::tools::SettingsFromChangeList(&locator, SettingsChangeList(), extended), quon::sOk);
  EXPECT_EQ(extended, ExtendedListSettings());
  EXPECT_EQ(extended.Value2, 1u);
  EXPECT_EQ(extended.Value3, 3u);

  SettingsChangeList changes;
  changes.Append("Value2", "7");
  changes.Append("List1.item_0000", "a");
  BasicListSettings basic;
  ASSERT_EQ(vesk::tools::SettingsFromChangeList(&locator, changes, basic), quon::sOk);
  EXPECT_EQ(basic.Value2, 7u);
  ASSERT_EQ(basic.List1.size(), 1u);
  EXPECT_EQ(Text(basic.List1[0]), "a");

  changes.Append("Value4", "1");  // ExtendedListSettings has it, BasicListSettings does not
  // Reset first because the list still carries Value2=7 and one List1 item: the comparison after
  // the refused call then shows that neither was left half applied.
  basic = BasicListSettings();
  EXPECT_EQ(vesk::tools::SettingsFromChangeList(&locator, changes, basic), quon::MakeResult(0x8000004b));
  EXPECT_EQ(basic, BasicListSettings());
}

TEST_F(ListConversions, OdsSettingsBecomeTheListThatDescribesThem) {
  quon::any_struct_t held;
  ASSERT_EQ(MakeDefaultTaskSettings(&locator, u"Scan_File", u"ODS", held), quon::sOk);
  SettingsChangeList list;
  // Planted so that the search below can tell a replaced list from one merely appended to.
  list.Append("stale", "1");
  ASSERT_EQ(vesk::tools::ChangeListFromSettings(&locator, *quon::AnyPtrCast<OdsTaskSettings>(held), list),
            quon::sOk);
  EXPECT_TRUE(list.ReplaceNested);
  EXPECT_EQ(list.TypeId, 0u);
  std::string items;
  // The closing semicolon makes a search match the whole value: "ScanPriority=High;" would not
  // match a longer value starting with High.
  for (const auto& item : list.Items) items += Text(item.Key) + "=" + Text(item.Value) + ";";
  EXPECT_EQ(items.find("stale"), std::string::npos);
  EXPECT_NE(items.find("FirstAction=Recommended;"), std::string::npos) << items;
  EXPECT_NE(items.find("ScanPriority=High;"), std::string::npos) << items;
  EXPECT_NE(items.find("ScanScope.item_0000.AreaPath=/;"), std::string::npos) << items;
  EXPECT_NE(items.find("OdsMasks.item_0000=/**;"), std::string::npos) << items;
  EXPECT_EQ(items.find("nodisplay_"), std::string::npos) << items;
}

}  // namespace
