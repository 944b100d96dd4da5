// The settings change list: order of items, growth through the list's allocator, and hand-over.
#include <gtest/gtest.h>

#include <new>
#include <string>
#include <utility>

#include "test_support/counting_allocator.h"
#include "vesk_common/types/settings_change_list.h"

namespace vesk::settings {
namespace {

// Fills change lists and compares their items as one text, so order, duplicates and empty values
// show in a single check. Several tests give the list a counting allocator to see where its memory
// comes from and that all of it is returned.
std::string Text(const quon::types::string8_t& text) { return std::string(text.view()); }

// The separators are not escaped, so a value that holds = appears as it is.
std::string Describe(const SettingsChangeList& list) {
  std::string text;
  for (const SettingsChangeItem& item : list.Items) text += Text(item.Key) + "=" + Text(item.Value) + ";";
  return text;
}

TEST(SettingsChangeListTest, StartsEmptyAndKeepsItemsInOrderWithDuplicates) {
  SettingsChangeList list;
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.TypeId, 0u);
  EXPECT_FALSE(list.ReplaceNested);
  EXPECT_FALSE(list.ServiceFlag);

  list.Append("a.b", "1");
  list.Append("a.b", "");
  list.Append("c", "x=y with a text longer than the inline buffer");
  EXPECT_FALSE(list.Empty());
  EXPECT_EQ(Describe(list), "a.b=1;a.b=;c=x=y with a text longer than the inline buffer;");
}

// An engaged ScanChanges counts as content even with no entries in it, so a list without items is
// not always empty.
TEST(SettingsChangeListTest, ScanChangesAloneMakeTheListNotEmpty) {
  SettingsChangeList list;
  list.ScanChanges.emplace();
  EXPECT_TRUE(list.Items.empty());
  EXPECT_FALSE(list.Empty());
}

// The first append reserves four places and a full list doubles: the fifth item raises the
// capacity to 8 and the ninth to 16.
TEST(SettingsChangeListTest, GrowsToFourThenDoublesInTheListsAllocator) {
  test_support::CountingAllocator allocator;
  {
    SettingsChangeList list{quon::abi_v1_allocator(&allocator)};
    const std::size_t expected[] = {4, 4, 4, 4, 8, 8, 8, 8, 16};
    for (std::size_t i = 0; i < std::size(expected); ++i) {
      list.Append("key" + std::to_string(i), "a value that needs a block of its own");
      EXPECT_EQ(list.Items.capacity(), expected[i]) << "after item " << i;
    }
    EXPECT_EQ(list.Items.get_allocator().Get(), &allocator);
    // The item array and the long texts inside the items must both come from the list's allocator.
    EXPECT_TRUE(allocator.Owns(list.Items.data()));
    EXPECT_TRUE(allocator.Owns(list.Items.back().Value.c_str()));
  }
  // Counted after the inner block, when the list and its copy of the allocator are gone.
  EXPECT_EQ(allocator.LiveBlocks(), 0);
  EXPECT_EQ(allocator.References(), 0);
}

TEST(SettingsChangeListTest, RefusedMemoryThrowsAndKeepsTheItemsSoFar) {
  test_support::CountingAllocator allocator;
  {
    SettingsChangeList list{quon::abi_v1_allocator(&allocator)};
    // Four items fill the first reservation, so the next append needs a larger array as well as a
    // block for its long value.
    for (int i = 0; i < 4; ++i) list.Append("k", "v");
    allocator.FailAlways();
    EXPECT_THROW(list.Append("k", "a value that needs a block of its own"), std::bad_alloc);
    allocator.FailAfter(-1);
    EXPECT_EQ(list.Items.size(), 4u);
    EXPECT_EQ(Describe(list), "k=v;k=v;k=v;k=v;");
  }
  EXPECT_EQ(allocator.LiveBlocks(), 0);
}

// Covers move assignment and move construction in a chain, with flags and optional scan changes
// set so that a member left behind would show.
TEST(SettingsChangeListTest, MovingHandsOverEverythingAndLeavesTheSourceEmpty) {
  test_support::CountingAllocator allocator;
  {
    SettingsChangeList source{quon::abi_v1_allocator(&allocator)};
    source.Append("k", "v");
    source.ScanChanges.emplace().push_back({kScanTargetPath, kScanOperationAdd, "/a"});
    source.TypeId = 7;
    source.ReplaceNested = true;
    source.ServiceFlag = true;

    SettingsChangeList target;
    // The assignment must drop this item and not add the new ones to it.
    target.Append("old", "gone");
    target = std::move(source);
    // Reading the source after the move is intended: it must be an empty list.
    EXPECT_TRUE(source.Empty());
    EXPECT_EQ(Describe(target), "k=v;");
    ASSERT_TRUE(target.ScanChanges.has_value());
    EXPECT_EQ(Text(target.ScanChanges->front().Value), "/a");
    EXPECT_EQ(target.TypeId, 7u);
    EXPECT_TRUE(target.ReplaceNested);
    EXPECT_TRUE(target.ServiceFlag);
    // The target began with the default allocator and takes over the source's along with its
    // items.
    EXPECT_EQ(target.Items.get_allocator().Get(), &allocator);

    SettingsChangeList constructed(std::move(target));
    EXPECT_TRUE(target.Empty());
    EXPECT_EQ(Describe(constructed), "k=v;");
    // The flag is cleared in the source, so a reused list does not keep the old mode.
    EXPECT_FALSE(target.ReplaceNested);
  }
  EXPECT_EQ(allocator.LiveBlocks(), 0);
}

}  // namespace
}  // namespace vesk::settings
