// The settings text writer over the real settings services, quoted name lists and UTF-16 fill.
#include "vesk_common/settings/settings_text.h"

#include <gtest/gtest.h>

#include <sstream>

#include "vesk_common/settings/settings_ini_reader.h"
#include "vesk_common/settings/tests/settings_services_fixture.h"

namespace {

using settings_testing::Limits;
using settings_testing::Sample;
using vesk::tools::WriteSettingsUnusedFiltersException;

// Builds one Sample with known values and compares the whole text the writer gives for it. Text()
// puts demo in a holder, passes the fixture's locator and returns what the stream received. Two
// tests add a step or take another route: one feeds the text back to ReadIniImpl to check its
// keys, another fills a storage tree by hand for WriteSettingsNode. The last tests call
// JoinQuotedNames and AppendRepeatedChar16 directly and need no services.
class SettingsTextTest : public settings_testing::SettingsToolsTest {
 protected:
  SettingsTextTest() {
    demo.HeuristicLevel = 2;
    demo.Tag = quon::types::string8_t("x y");
    demo.limits.Lower = 5;
    demo.ranges.push_back(Limits{1, 0});
    // The two elements differ in Lower, so the filter ranges.item_0001 can be seen to pick the
    // second one.
    demo.ranges.push_back(Limits{2, 0});
    demo.ports.push_back(80);
    demo.ports.push_back(443);
  }

  std::string Text(const std::vector<std::string>& filters = {}) {
    std::ostringstream out;
    vesk::tools::WriteSettingsText(&locator, Hold(demo), filters, out);
    return out.str();
  }

  Sample demo;
};

TEST_F(SettingsTextTest, WritesValuesListsAndSectionsWithEnumerationNames) {
  // Root values and the plain list ports come before the first header, because a line below a
  // header reads back as part of that section. A list of structures gets a header of its own and
  // one more for each element.
  EXPECT_EQ(Text(),
            "Enabled=No\nNote=\nHeuristicLevel=Deep\nFirstAction=Disinfect\nOffset=0\nTag=x y\nTitle=\n"
            "ports.item_0000=80\nports.item_0001=443\n"
            "[limits]\nLower=5\nUpper=0\n[ranges]\n[ranges.item_0000]\nLower=1\nUpper=0\n"
            "[ranges.item_0001]\nLower=2\nUpper=0\n");
}

TEST_F(SettingsTextTest, ReadsBackAsDottedKeys) {
  std::istringstream in(Text());
  vesk::settings::SettingsChangeList list;
  vesk::tools::ReadIniImpl(nullptr, in, std::string(), list);
  std::vector<std::string> keys;
  for (const auto& item : list.Items) keys.emplace_back(item.Key.data(), item.Key.size());
  // The key is the section name, a dot and the name on the line, so Lower under [ranges.item_0001]
  // becomes ranges.item_0001.Lower. The bare [ranges] header adds no key, while an empty value
  // such as Note= still does.
  EXPECT_EQ(keys,
            (std::vector<std::string>{"Enabled", "Note", "HeuristicLevel", "FirstAction", "Offset", "Tag",
                                      "Title", "ports.item_0000", "ports.item_0001", "limits.Lower",
                                      "limits.Upper", "ranges.item_0000.Lower", "ranges.item_0000.Upper",
                                      "ranges.item_0001.Lower", "ranges.item_0001.Upper"}));
}

TEST_F(SettingsTextTest, FiltersCopyMatchesToTheTop) {
  const struct {
    std::vector<std::string> filters;
    const char* expected;
  } cases[] = {
      {{"Tag"}, "Tag=x y\n"},
      {{"Tag", "Tag"}, "Tag=x y\n"},
      {{"limits"}, "[limits]\nLower=5\nUpper=0\n"},
      {{"limits.Lower"}, "Lower=5\n"},
      {{"ports.item_0001"}, "ports.item_0001=443\n"},
      {{"ranges.item_0001"}, "Lower=2\nUpper=0\n"},
      {{"HeuristicLevel", "limits"}, "HeuristicLevel=Deep\n[limits]\nLower=5\nUpper=0\n"},
  };
  // A repeated filter writes its match once. A matched leaf in a section loses the section prefix
  // (limits.Lower gives Lower=5), a plain list item keeps its dotted key, and a matched list
  // element is written without its header, unlike limits.
  for (const auto& c : cases) EXPECT_EQ(Text(c.filters), c.expected) << c.filters.front();
}

TEST_F(SettingsTextTest, UnmatchedFiltersThrowTheirNamesBeforeWriting) {
  std::ostringstream out;
  try {
    // Tag does match, yet the stream must stay empty, so all filters have to be checked before the
    // first byte goes out. The doubled zeta is reported once.
    vesk::tools::WriteSettingsText(&locator, Hold(demo), {"zeta", "Tag", "alpha", "zeta"}, out);
    FAIL() << "no exception";
  } catch (const WriteSettingsUnusedFiltersException& unused) {
    EXPECT_EQ(vesk::tools::JoinQuotedNames(unused), "'alpha', 'zeta'");
  }
  EXPECT_EQ(out.str(), "");
}

TEST_F(SettingsTextTest, HiddenValuesAndSubtreesAreNeverWritten) {
  auto tree = NewTree();
  auto put = [](quon::IStorage* node, const char* name) {
    const auto value = quon::Variant::Make<quon::variant_kind::String8>(quon::types::string8_t("v"));
    // A failed ASSERT here leaves only the lambda, and the test body goes on.
    ASSERT_EQ(node->WriteValue(name, value, 0), quon::sOk);
  };
  put(tree.Get(), "unique_id");
  put(tree.Get(), "nodisplay_x");
  put(tree.Get(), "Shown");
  quon::objptr_t<quon::IStorage> hidden;
  ASSERT_EQ(tree->OpenChild("nodisplay_tree", hidden.Ref()), quon::sOk);
  // Inner is an ordinary name; it is left out because the node above it is hidden, and that node
  // gets no header either.
  put(hidden.Get(), "Inner");
  std::ostringstream out;
  vesk::tools::WriteSettingsNode(tree.Get(), "", out);
  EXPECT_EQ(out.str(), "Shown=v\n");
}

TEST(JoinQuotedNames, QuotesEachNameInSetOrder) {
  EXPECT_EQ(vesk::tools::JoinQuotedNames({}), "");
  // The names pass through a set, so b, a, b comes out sorted and without the repeat.
  EXPECT_EQ(vesk::tools::JoinQuotedNames({"b", "a", "b"}), "'a', 'b'");
}

TEST(AppendRepeatedChar16, AppendsCopiesAfterExistingText) {
  quon::types::string16_t text(u"ab");
  // The return value is the number of characters added, not the new length: 40 added to 2 gives a
  // size of 42.
  EXPECT_EQ(vesk::tools::AppendRepeatedChar16(text, 40, u'-'), 40u);
  ASSERT_EQ(text.size(), 42u);
  EXPECT_EQ(text[0], u'a');
  EXPECT_EQ(text[41], u'-');
  EXPECT_EQ(vesk::tools::AppendRepeatedChar16(text, 0, u'x'), 0u);
  EXPECT_EQ(text.size(), 42u);
}

TEST(AppendRepeatedChar16, RefusesCharacterOutsideBasicPlane) {
  quon::types::string16_t text(u"ab");
  // 0x10000 would take two UTF-16 units, so nothing is added and the result is 0. The largest
  // accepted value is 0xFFFF, which still fits in one unit.
  EXPECT_EQ(vesk::tools::AppendRepeatedChar16(text, 3, 0x10000), 0u);
  EXPECT_EQ(text.size(), 2u);
  EXPECT_EQ(vesk::tools::AppendRepeatedChar16(text, 1, 0xFFFF), 1u);
  EXPECT_EQ(text[2], u'\xFFFF');
}

}  // namespace
