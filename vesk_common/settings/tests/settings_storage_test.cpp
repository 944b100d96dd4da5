// Tests of the settings tree operations: item names, merging and serialising a structure.
#include "vesk_common/settings/settings_storage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app_core/settings/value_text.h"
#include "quon/exceptions/exceptions.h"
#include "quon/serialization/variant.h"
#include "vesk_common/settings/tests/settings_services_fixture.h"

namespace {

using settings_testing::Sample;
using vesk::tools::IsItemName;
using vesk::tools::MergeNode;
using vesk::tools::NextItemName;

// Checks how list items are named and how one settings tree is merged into another. IsItemName and
// NextItemName are plain text functions; MergeNode uses such names to decide whether a source item
// replaces a target item or is appended under a new number. The fixture's helpers fill small trees
// and read back values, names and order. The last tests turn a typed structure into a tree through
// the serializer.
TEST(ItemNames, RecognisesWholeSignedNumbersAfterThePrefix) {
  const struct {
    const char* name;
    // The number follows the rules of a C integer parse: a sign or blanks may come before it, but
    // nothing may follow. It must fit an int, so 2147483647 passes and 2147483648 does not.
    // Leading zeros do not count against the range.
    bool expected;
  } cases[] = {
      {"item_0000", true}, {"item_7", true},          {"item_+12", true},          {"item_", false},
      {"item_a", false},   {"item_12a", false},       {"item_2147483648", false},  {"xitem_1", false},
      {"item", false},     {"item_-1", true},         {"item_2147483647", true},   {"item_ 5", true},
      {"item_5 ", false},  {"item_0999999999", true}, {"item_-2147483649", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsItemName(c.name), c.expected) << c.name;
}

TEST(ItemNames, NumbersTheNextItemWithAtLeastFourDigits) {
  const struct {
    const char* greatest;
    // More lenient than IsItemName: text after the digits is ignored, so item_12abc gives 13, and
    // a name without a number starts at zero. The greatest int also goes back to zero instead of
    // overflowing. The width of four includes the sign, so -4 is written as -004.
    const char* expected;
  } cases[] = {
      {"", "item_0000"},
      {"item", "item_0000"},
      {"item_0009", "item_0010"},
      {"item_9999", "item_10000"},
      {"item_x", "item_0000"},
      {"item_12abc", "item_0013"},
      {"item_2147483647", "item_0000"},
      {"item_-5", "item_-004"},
      {"item_0999999999", "item_1000000000"},
  };
  for (const auto& c : cases) EXPECT_EQ(NextItemName(c.greatest), c.expected) << c.greatest;
}

class MergeNodeTest : public settings_testing::SettingsToolsTest {
 protected:
  // A failed ASSERT in here ends only this helper, not the test that called it.
  static void Put(quon::IStorage* node, const std::string& name, const std::string& text) {
    const auto value = quon::Variant::Make<quon::variant_kind::String8>(quon::types::string8_t(text));
    ASSERT_EQ(node->WriteValue(name.c_str(), value, 0), quon::sOk);
  }

  static std::string Read(quon::IStorage* node, const std::string& name) {
    quon::Variant value;
    if (QUON_FAILED(node->ReadValue(name.c_str(), value, 0))) return "<none>";
    return platform::settings::ValueText(value);
  }

  // Gives the names in the order the storage keeps them, which is what the order checks rely on.
  static std::vector<std::string> ValueNames(quon::IStorage* node) {
    std::uint32_t count = 0;
    EXPECT_EQ(node->GetValueCount(&count), quon::sOk);
    std::vector<std::string> names;
    for (std::uint32_t index = 0; index < count; ++index) {
      std::uint32_t length = 0;
      // The first call has no buffer and only asks for the length; the second fills the buffer,
      // and the name is then cut to the length it reports.
      node->GetValueName(index, nullptr, &length);
      std::string name(length, '\0');
      node->GetValueName(index, name.data(), &length);
      name.resize(length);
      names.push_back(name);
    }
    return names;
  }

  // EXPECT is used because ASSERT cannot stand in a function that returns a value.
  std::string ChildName(quon::IStorage* node, std::uint32_t index) {
    quon::objptr_t<quon::IStorage> child;
    EXPECT_EQ(node->GetChild(index, child.Ref()), quon::sOk);
    quon::types::string8_t name;
    EXPECT_EQ(vesk::tools::GetNodeName(child.Get(), name), quon::sOk);
    return std::string(name.data(), name.size());
  }
};

// The target holds items 0 and 1. An unknown item_0005 does not keep its number but follows the
// greatest, as item_0002. In the last row 3 is lower than 7, so new1 is appended before new0
// although it was written second.
TEST_F(MergeNodeTest, ExistingItemsAreReplacedAndUnknownOnesAppendedInNumberOrder) {
  const struct {
    std::vector<std::string> source;
    std::vector<std::string> expected;
  } cases[] = {
      {{"item_0001"}, {"item_0000=a", "item_0001=new0"}},
      {{"item_0005"}, {"item_0000=a", "item_0001=b", "item_0002=new0"}},
      {{"item_0007", "item_0003"}, {"item_0000=a", "item_0001=b", "item_0002=new1", "item_0003=new0"}},
  };
  for (const auto& c : cases) {
    auto target = NewTree();
    Put(target.Get(), "item_0000", "a");
    Put(target.Get(), "item_0001", "b");
    auto source = NewTree();
    // The text carries the position in the source, which shows which item ended up under which new
    // name.
    for (std::size_t index = 0; index < c.source.size(); ++index)
      Put(source.Get(), c.source[index], "new" + std::to_string(index));
    MergeNode(source.Get(), target.Get());
    std::vector<std::string> got;
    for (const std::string& name : ValueNames(target.Get()))
      got.push_back(name + "=" + Read(target.Get(), name));
    EXPECT_EQ(got, c.expected) << c.source.front();
  }
}

// As text item_9 is greater than item_10. Taking it as the greatest would give the next name as
// item_0010 and leave two items with the number ten; by number the next is 11.
TEST_F(MergeNodeTest, GreatestItemIsChosenByNumber) {
  auto target = NewTree();
  Put(target.Get(), "item_10", "ten");
  Put(target.Get(), "item_9", "nine");
  auto source = NewTree();
  Put(source.Get(), "item_0500", "new");
  MergeNode(source.Get(), target.Get());
  EXPECT_EQ(ValueNames(target.Get()), (std::vector<std::string>{"item_10", "item_9", "item_0011"}));
}

// The change lists give their items in the text order of the names, which past 9999 is not theirs.
TEST_F(MergeNodeTest, ListsPastTenThousandItemsKeepEveryElementInNumberOrder) {
  // 10001 is the shortest length that reaches a name of five digits, item_10000, which as text
  // sorts between item_1000 and item_1001.
  for (const int length : {10001, 20000}) {
    std::vector<std::string> names;
    for (int number = 0; number < length; ++number)
      names.push_back(NextItemName(names.empty() ? "" : names.back()));
    std::vector<std::string> textOrder = names;
    std::sort(textOrder.begin(), textOrder.end());
    auto target = NewTree();
    // One item exists already, so the merge has to replace the first and append all the others.
    Put(target.Get(), "item_0000", "default");
    auto source = NewTree();
    quon::objptr_t<quon::IStorage> sourceList;
    ASSERT_EQ(source->OpenChild("list", sourceList.Ref()), quon::sOk);
    // The same names serve as values of the root and as children of list, so one merge covers both
    // kinds. Each holds its own name as text, so an item put under a wrong number shows up.
    for (const std::string& name : textOrder) {
      Put(source.Get(), name, name);
      quon::objptr_t<quon::IStorage> element;
      ASSERT_EQ(sourceList->OpenChild(name.c_str(), element.Ref()), quon::sOk);
      Put(element.Get(), "v", name);
    }
    MergeNode(source.Get(), target.Get());

    EXPECT_EQ(ValueNames(target.Get()), names) << length;
    quon::objptr_t<quon::IStorage> list;
    ASSERT_EQ(target->FindChild("list", list.Ref()), quon::sOk);
    std::uint32_t count = 0;
    ASSERT_EQ(list->GetChildCount(&count), quon::sOk);
    ASSERT_EQ(count, names.size()) << length;
    for (std::uint32_t index = 0; index < count; ++index) {
      quon::objptr_t<quon::IStorage> element;
      ASSERT_EQ(list->GetChild(index, element.Ref()), quon::sOk);
      // ASSERT stops at the first wrong element; one shifted item would otherwise be reported for
      // thousands of positions.
      ASSERT_EQ(ChildName(list.Get(), index), names[index]);
      ASSERT_EQ(Read(element.Get(), "v"), names[index]);
      ASSERT_EQ(Read(target.Get(), names[index]), names[index]);
    }
  }
}

// Each case's target and source values in the order written; the merged target's values in its order.
TEST_F(MergeNodeTest, FindsItemsByTheirWholeNameAndNumbersAppendsPastTheGreatest) {
  using Values = std::vector<std::pair<std::string, std::string>>;
  // A match needs the whole name. In the first row item_0005 does not match item_5 and item_7 does
  // not match item_0007, so both are appended past 7 in number order: x as 8, y as 9. Only
  // item_0007 is replaced.
  const struct {
    const char* what;
    Values target;
    // In the rows starting from item_0009, source item 5 is appended as item_0010. Source
    // item_0010 comes later and must not find that new item, or y would overwrite x; it becomes
    // item_0011. Matching therefore has to go by the names the target had before the merge.
    Values source;
    // Near the top of the int range, x takes 2147483647, the last number there is. Numbering then
    // starts again at zero: y gets item_0000, item_0001 is taken by the target, and z gets
    // item_0002. With no items in the target, numbering starts at zero and -3 goes before 7.
    std::vector<std::string> expected;
  } cases[] = {
      {"a width of its own is another item of the same number",
       {{"item_5", "a"}, {"item_0007", "b"}},
       {{"item_0005", "x"}, {"item_7", "y"}, {"item_0007", "z"}},
       {"item_5=a", "item_0007=z", "item_0008=x", "item_0009=y"}},
      {"names that are no items stand among the items",
       {{"item_0000", "a"}, {"count", "2"}, {"item_0001", "b"}},
       {{"count", "3"}, {"item_0001", "y"}, {"extra", "e"}, {"item_0002", "z"}},
       {"item_0000=a", "count=3", "item_0001=y", "extra=e", "item_0002=z"}},
      {"appends past the greatest number start again from the first free name",
       {{"item_0001", "b"}, {"item_2147483646", "a"}},
       {{"item_0003", "x"}, {"item_0004", "y"}, {"item_0005", "z"}},
       {"item_0001=b", "item_2147483646=a", "item_2147483647=x", "item_0000=y", "item_0002=z"}},
      {"a target out of number order",
       {{"item_0003", "a"}, {"item_0001", "b"}},
       {{"item_0001", "y"}, {"item_0002", "x"}},
       {"item_0003=a", "item_0001=y", "item_0004=x"}},
      {"an appended item is not written over by a later source item of its name",
       {{"item_0009", "a"}},
       {{"item_0005", "x"}, {"item_0010", "y"}},
       {"item_0009=a", "item_0010=x", "item_0011=y"}},
      {"nor is one appended to a target out of number order",
       {{"item_0009", "a"}, {"item_0001", "b"}},
       {{"item_0005", "x"}, {"item_0010", "y"}},
       {"item_0009=a", "item_0001=b", "item_0010=x", "item_0011=y"}},
      {"a target without items",
       {{"count", "0"}},
       {{"item_0007", "x"}, {"item_-3", "y"}},
       {"count=0", "item_0000=y", "item_0001=x"}},
  };
  for (const auto& c : cases) {
    auto target = NewTree();
    for (const auto& [name, text] : c.target) Put(target.Get(), name, text);
    auto source = NewTree();
    for (const auto& [name, text] : c.source) Put(source.Get(), name, text);
    MergeNode(source.Get(), target.Get());
    std::vector<std::string> got;
    for (const std::string& name : ValueNames(target.Get()))
      got.push_back(name + "=" + Read(target.Get(), name));
    EXPECT_EQ(got, c.expected) << c.what;
  }
}

// Nodes at one depth are merged one after another: a long list must leave nothing for the next node.
TEST_F(MergeNodeTest, EachNodeFindsOnlyItsOwnChildren) {
  // The first node gets twelve elements and the second none. If names or the greatest number were
  // carried over, item_0003 of the second source node would be matched with an element of first,
  // or be numbered 12.
  auto target = NewTree();
  quon::objptr_t<quon::IStorage> first;
  ASSERT_EQ(target->OpenChild("first", first.Ref()), quon::sOk);
  for (int number = 0; number < 12; ++number) {
    quon::objptr_t<quon::IStorage> element;
    // The previous name is built without leading zeros, which is enough because only its number is
    // read: item_2 gives item_0003.
    ASSERT_EQ(first->OpenChild(NextItemName(number == 0 ? "" : "item_" + std::to_string(number - 1)).c_str(),
                               element.Ref()),
              quon::sOk);
    Put(element.Get(), "v", "old");
  }
  quon::objptr_t<quon::IStorage> second;
  ASSERT_EQ(target->OpenChild("second", second.Ref()), quon::sOk);
  auto source = NewTree();
  quon::objptr_t<quon::IStorage> sourceFirst;
  // Opening the child creates it. It stays empty, so the merge goes through first, changes nothing
  // there and then comes to second.
  ASSERT_EQ(source->OpenChild("first", sourceFirst.Ref()), quon::sOk);
  quon::objptr_t<quon::IStorage> sourceSecond;
  ASSERT_EQ(source->OpenChild("second", sourceSecond.Ref()), quon::sOk);
  for (const char* name : {"item_0003", "tail"}) {
    quon::objptr_t<quon::IStorage> element;
    ASSERT_EQ(sourceSecond->OpenChild(name, element.Ref()), quon::sOk);
    Put(element.Get(), "v", name);
  }
  MergeNode(source.Get(), target.Get());

  std::uint32_t count = 0;
  ASSERT_EQ(first->GetChildCount(&count), quon::sOk);
  EXPECT_EQ(count, 12u);
  quon::objptr_t<quon::IStorage> element;
  ASSERT_EQ(first->FindChild("item_0003", element.Ref()), quon::sOk);
  // Had the second node's item been matched here, this would read item_0003.
  EXPECT_EQ(Read(element.Get(), "v"), "old");
  ASSERT_EQ(second->GetChildCount(&count), quon::sOk);
  ASSERT_EQ(count, 2u);
  // In its own empty list the item starts at zero, while tail is no item name and is kept as it
  // is.
  EXPECT_EQ(ChildName(second.Get(), 0), "item_0000");
  EXPECT_EQ(ChildName(second.Get(), 1), "tail");
  ASSERT_EQ(second->GetChild(0, element.Ref()), quon::sOk);
  EXPECT_EQ(Read(element.Get(), "v"), "item_0003");
}

// Compared as text, item_9999 would be the greatest and the new item would be written over
// item_10000.
TEST_F(MergeNodeTest, AppendPastMixedWidthsNeverOverwritesAnElement) {
  auto target = NewTree();
  Put(target.Get(), "item_9999", "last four");
  Put(target.Get(), "item_10000", "first five");
  auto source = NewTree();
  Put(source.Get(), "item_20000", "appended");
  MergeNode(source.Get(), target.Get());
  EXPECT_EQ(Read(target.Get(), "item_10000"), "first five");
  EXPECT_EQ(Read(target.Get(), "item_10001"), "appended");
}

// Names that match are merged in place, others are added, and what only the target has stays. Here
// item_0000 gets a new v, and item_0004 is appended as item_0001. The id is treated like any other
// value and replaced.
TEST_F(MergeNodeTest, MergesChildrenRecursivelyAndRemovesNothing) {
  auto target = NewTree();
  Put(target.Get(), "unique_id", "1");
  Put(target.Get(), "keep", "k");
  quon::objptr_t<quon::IStorage> list;
  ASSERT_EQ(target->OpenChild("list", list.Ref()), quon::sOk);
  quon::objptr_t<quon::IStorage> element;
  ASSERT_EQ(list->OpenChild("item_0000", element.Ref()), quon::sOk);
  Put(element.Get(), "v", "old");

  auto source = NewTree();
  Put(source.Get(), "unique_id", "2");
  quon::objptr_t<quon::IStorage> sourceList;
  ASSERT_EQ(source->OpenChild("list", sourceList.Ref()), quon::sOk);
  for (const char* name : {"item_0000", "item_0004"}) {
    quon::objptr_t<quon::IStorage> sourceElement;
    ASSERT_EQ(sourceList->OpenChild(name, sourceElement.Ref()), quon::sOk);
    Put(sourceElement.Get(), "v", name);
  }
  MergeNode(source.Get(), target.Get());

  EXPECT_EQ(Read(target.Get(), "unique_id"), "2");
  EXPECT_EQ(Read(target.Get(), "keep"), "k");
  std::uint32_t count = 0;
  ASSERT_EQ(list->GetChildCount(&count), quon::sOk);
  ASSERT_EQ(count, 2u);
  EXPECT_EQ(ChildName(list.Get(), 1), "item_0001");
  EXPECT_EQ(vesk::tools::StorageChildName(list.Get(), 1), "item_0001");
  // An index past the last child gives an empty name, not an error.
  EXPECT_EQ(vesk::tools::StorageChildName(list.Get(), 2), "");
  EXPECT_EQ(vesk::tools::StorageValueName(element.Get(), 0), "v");
  // The handle was opened before the merge and sees the new text, so the existing node was changed
  // and not exchanged for another.
  EXPECT_EQ(Read(element.Get(), "v"), "item_0000");
}

// The node returned is the one named root itself, with the members directly below it. The
// structure's type id is stored beside them as unique_id.
TEST_F(MergeNodeTest, SettingsToStorageWritesTheStructureUnderRoot) {
  Sample demo;
  demo.Tag = quon::types::string8_t("t");
  const auto tree = vesk::tools::SettingsToStorage(&locator, Hold(demo));
  quon::types::string8_t name;
  EXPECT_EQ(vesk::tools::GetNodeName(tree.Get(), name), quon::sOk);
  EXPECT_EQ(std::string(name.data(), name.size()), "root");
  EXPECT_EQ(Read(tree.Get(), "Tag"), "t");
  EXPECT_EQ(Read(tree.Get(), "unique_id"), std::to_string(Sample::SERID));
}

// The function returns the tree, so it has no result to give back: a failed lookup is thrown with
// the locator's own code.
TEST_F(MergeNodeTest, SettingsToStorageWithoutSerializerThrows) {
  locator.FailLookup(quon::IStructSerializer::IID, quon::errNotFound);
  try {
    vesk::tools::SettingsToStorage(&locator, Hold(Sample()));
    FAIL() << "no exception";
  } catch (const quon::CheckResultFailedException& error) {
    EXPECT_EQ(error.Code(), quon::errNotFound);
  }
}

}  // namespace
