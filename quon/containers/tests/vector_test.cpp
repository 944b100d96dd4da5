// Layout, memory and growth rules of the framework vector.
#include "quon/containers/vector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "quon/containers/tests/probe.h"
#include "quon/strings/string.h"
#include "test_support/counting_allocator.h"

namespace {

using containers_test::Probe;
using quon::types::string16_t;
using quon::types::vector_t;
using test_support::CountingAllocator;
using Values = vector_t<std::uint32_t>;

// The handle takes its own reference on the counter, so References() counts the handles alive and
// must return to 0 once the vectors are gone.
quon::abi_v1_allocator Handle(CountingAllocator& allocator) { return quon::abi_v1_allocator(&allocator); }

// A std::vector copy can be compared with a braced list and is printed by gtest on failure.
std::vector<std::uint32_t> Contents(const Values& values) { return {values.begin(), values.end()}; }

// Shaped like the static table records: a flag, a string and a mask list, each member with its own memory.
struct Record {
  bool flag = false;
  string16_t name;
  vector_t<std::uint32_t> mask;
};

// Long enough to leave the inline buffer.
string16_t LongName(CountingAllocator& allocator, const char16_t* prefix) {
  string16_t name(prefix, Handle(allocator));
  name.append(u"-with-a-heap-block");
  return name;
}

class VectorTest : public ::testing::Test {
 protected:
  // Clears the static log and copy budget, which a test that throws leaves behind changed.
  void SetUp() override { Probe::Reset(); }
  CountingAllocator allocator_;
};

TEST_F(VectorTest, ListConstructionAllocatesExactlyTheCount) {
  {
    // Seven elements are not a capacity the append rule reaches from zero (4, 8, 16), so the exact
    // allocation shows. The block size is 7 * 4 = 28 bytes.
    const std::uint32_t list[] = {1, 2, 3, 4, 5, 6, 7};
    Values values(list, 7, Handle(allocator_));
    EXPECT_EQ(values.capacity(), 7u);
    EXPECT_EQ(allocator_.Allocations(), 1);
    EXPECT_EQ(allocator_.BlockSize(values.data()), 28u);
    EXPECT_EQ(Contents(values), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7}));
    // The temporary handle has been destroyed, so the one reference left is the vector's own.
    EXPECT_EQ(allocator_.References(), 1);
  }
  EXPECT_EQ(allocator_.LiveBlocks(), 0);
  EXPECT_EQ(allocator_.References(), 0);
}

TEST_F(VectorTest, EmptyListAllocatesNothingAndStillReleasesTheAllocator) {
  {
    // A null list is accepted with a count of 0. The vector still keeps its allocator for later
    // growth, although it has no block.
    Values values(nullptr, 0, Handle(allocator_));
    EXPECT_EQ(values.data(), nullptr);
    EXPECT_EQ(values.end(), nullptr);
    EXPECT_EQ(values.capacity(), 0u);
    EXPECT_EQ(allocator_.References(), 1);
  }
  EXPECT_EQ(allocator_.Allocations(), 0);
  EXPECT_EQ(allocator_.Frees(), 0);
  EXPECT_EQ(allocator_.References(), 0);
}

TEST_F(VectorTest, CopyTakesTheSourceSizeAndAllocator) {
  Values source(Handle(allocator_));
  // Leaves seven unused places, so a copy that took over the capacity instead of the size would be
  // noticed.
  source.reserve(10);
  for (std::uint32_t value : {7u, 8u, 9u}) source.push_back(value);
  ASSERT_EQ(source.capacity(), 10u);

  Values copy(source);
  EXPECT_EQ(copy.capacity(), 3u);
  EXPECT_EQ(copy.get_allocator().Get(), &allocator_);
  EXPECT_EQ(allocator_.BlockSize(copy.data()), 12u);
  EXPECT_EQ(Contents(copy), (std::vector<std::uint32_t>{7, 8, 9}));
  // Source and copy hold one reference each.
  EXPECT_EQ(allocator_.References(), 2);
}

TEST_F(VectorTest, CountAboveTheMaximumRaisesConstructAndKeepsNoReference) {
  const std::uint32_t one = 1;
  // The limit is the largest 64-bit size divided by the four bytes of an element.
  ASSERT_EQ(Values::max_size(), 0x3FFFFFFFFFFFFFFFu);
  try {
    // Only one element lies behind the pointer, so the count has to be refused before anything is
    // read or allocated.
    Values values(&one, Values::max_size() + 1, Handle(allocator_));
    FAIL() << "no exception";
  } catch (const std::length_error& error) {
    EXPECT_STREQ(error.what(), "construct");
  }
  EXPECT_EQ(allocator_.Allocations(), 0);
  EXPECT_EQ(allocator_.References(), 0);
}

TEST_F(VectorTest, RefusedBlockRaisesBadAllocAndKeepsNoReference) {
  allocator_.FailAlways();
  const std::uint32_t list[] = {1, 2};
  EXPECT_THROW((void)Values(list, 2, Handle(allocator_)), std::bad_alloc);
  // The destructor does not run for an object whose constructor threw, so the reference must be
  // given back during unwinding.
  EXPECT_EQ(allocator_.References(), 0);
}

TEST_F(VectorTest, ThrowingCopyDestroysBuiltElementsLastFirstAndFreesTheBlock) {
  const Probe list[] = {1, 2, 3, 4};
  Probe::events.clear();
  // Two copies succeed and the third throws before it logs, so no "copy 3" appears. The two built
  // elements are then undone in reverse order.
  Probe::copiesLeft = 2;

  EXPECT_THROW((void)vector_t<Probe>(list, 4, Handle(allocator_)), std::runtime_error);
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"copy 1", "copy 2", "destroy 2", "destroy 1"}));
  EXPECT_EQ(allocator_.Allocations(), 1);
  // One allocation and no live block mean that the storage was returned, not that it was never
  // requested.
  EXPECT_EQ(allocator_.LiveBlocks(), 0);
  EXPECT_EQ(allocator_.References(), 0);
}

TEST_F(VectorTest, ThrowingCopyConstructionLeavesSourceAndNoBlock) {
  vector_t<Probe> source({1, 2, 3}, Handle(allocator_));
  Probe::events.clear();
  // Set after the source is built, because its construction copies the list and would use up the
  // budget.
  Probe::copiesLeft = 2;

  EXPECT_THROW((void)vector_t<Probe>(source), std::runtime_error);
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"copy 1", "copy 2", "destroy 2", "destroy 1"}));
  // The remaining block and reference belong to the source, which the failed copy must not
  // disturb.
  EXPECT_EQ(allocator_.LiveBlocks(), 1);
  EXPECT_EQ(allocator_.References(), 1);
  EXPECT_EQ(source.size(), 3u);
}

TEST_F(VectorTest, DestructionGoesFirstToLast) {
  {
    vector_t<Probe> probes({1, 2, 3});
    // Building from a list also logs copies and the end of the list's temporaries, so the log is
    // cleared before the vector is destroyed.
    Probe::events.clear();
  }
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"destroy 1", "destroy 2", "destroy 3"}));
}

TEST_F(VectorTest, AppendGrowsToFourThenDoubles) {
  struct Case {
    std::size_t listed;
    std::size_t appended;
    std::size_t capacity;
  };
  // Capacity grows to the larger of 4 and twice the old one. One listed element would double to 2,
  // so 4 applies; nine appends to an empty vector go 4, 8, 16; a full 7 becomes 14.
  const Case cases[] = {{0, 1, 4}, {0, 4, 4}, {0, 5, 8}, {0, 9, 16}, {1, 1, 4}, {7, 1, 14}};
  const std::uint32_t list[] = {1, 2, 3, 4, 5, 6, 7};
  for (const Case& c : cases) {
    Values values(list, c.listed, Handle(allocator_));
    for (std::size_t i = 0; i < c.appended; ++i) values.push_back(static_cast<std::uint32_t>(100 + i));
    EXPECT_EQ(values.capacity(), c.capacity) << c.listed << " listed, " << c.appended << " appended";
    ASSERT_EQ(values.size(), c.listed + c.appended);
    EXPECT_EQ(values.front(), c.listed ? 1u : 100u);
    // Appended values count up from 100, so the last is 100 + appended - 1; for nine appends that
    // is 108.
    EXPECT_EQ(values.back(), 100 + c.appended - 1);
  }
  EXPECT_EQ(allocator_.LiveBlocks(), 0);
}

TEST_F(VectorTest, ResizeFollowsTheGrowthRule) {
  struct Case {
    std::size_t listed;
    std::size_t resized;
    std::size_t capacity;
  };
  // Growth takes the largest of 4, twice the old capacity and the requested size: 4 to 5 gives 8,
  // but 4 to 13 gives 13 because 8 is too small. Shrinking from 3 to 2 or 0 keeps capacity 3.
  const Case cases[] = {{0, 1, 4}, {2, 3, 4}, {4, 5, 8}, {4, 13, 13}, {3, 2, 3}, {3, 0, 3}};
  const std::uint32_t list[] = {5, 5, 5, 5};
  for (const Case& c : cases) {
    Values values(list, c.listed, Handle(allocator_));
    values.resize(c.resized);
    EXPECT_EQ(values.capacity(), c.capacity) << c.listed << " resized to " << c.resized;
    ASSERT_EQ(values.size(), c.resized);
    // Elements added by resize are value-initialised, hence 0 behind the kept fives.
    for (std::size_t i = 0; i < c.resized; ++i) EXPECT_EQ(values[i], i < c.listed ? 5u : 0u);
  }
}

TEST_F(VectorTest, ResizeBeyondTheMaximumRaisesAppend) {
  Values values({1});
  try {
    // The size is refused before any memory is requested, so the vector keeps its single element.
    values.resize(Values::max_size() + 1);
    FAIL() << "no exception";
  } catch (const std::length_error& error) {
    EXPECT_STREQ(error.what(), "vector::append");
  }
  EXPECT_EQ(Contents(values), std::vector<std::uint32_t>{1});
}

TEST_F(VectorTest, ShrinkingDestroysTheSurplusFirstToLastAndKeepsTheBlock) {
  vector_t<Probe> probes({1, 2, 3, 4});
  const Probe* block = probes.data();
  Probe::events.clear();
  probes.resize(1);
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"destroy 2", "destroy 3", "destroy 4"}));
  // Shrinking only ends elements; block and capacity remain for later appends.
  EXPECT_EQ(probes.data(), block);
  EXPECT_EQ(probes.capacity(), 4u);
}

TEST_F(VectorTest, RefusedGrowthLeavesTheVectorAsItWas) {
  // The list gives a capacity of exactly 4, so each of the three calls below has to request a new
  // block and is refused.
  Values values({1, 2, 3, 4}, Handle(allocator_));
  const std::uint32_t* block = values.data();
  allocator_.FailAlways();
  EXPECT_THROW(values.push_back(5), std::bad_alloc);
  EXPECT_THROW(values.insert(values.begin(), 0u), std::bad_alloc);
  EXPECT_THROW(values.resize(9), std::bad_alloc);
  // Pointer, capacity and contents are compared because growth must not touch the old block until
  // the new one is in hand.
  EXPECT_EQ(values.data(), block);
  EXPECT_EQ(values.capacity(), 4u);
  EXPECT_EQ(Contents(values), (std::vector<std::uint32_t>{1, 2, 3, 4}));
}

TEST_F(VectorTest, ThrowingElementDuringGrowthLeavesTheVectorAsItWas) {
  vector_t<Probe> probes({1, 2, 3, 4}, Handle(allocator_));
  const Probe extra(9);
  // Copying extra into the new block is the first copy attempted, and it is refused at once.
  Probe::copiesLeft = 0;
  EXPECT_THROW(probes.push_back(extra), std::runtime_error);
  EXPECT_EQ(probes.size(), 4u);
  // A moved-from Probe has its id negated, so a 4 instead of -4 shows that the old elements had
  // not been moved when the copy threw.
  EXPECT_EQ(probes[3].id, 4);
  // The block obtained for the growth was given back, and only the original one is left.
  EXPECT_EQ(allocator_.LiveBlocks(), 1);
}

TEST_F(VectorTest, InsertAndEraseWithAndWithoutRoom) {
  using Operation = std::function<std::ptrdiff_t(Values&)>;
  struct Case {
    const char* name;
    Operation operation;
    std::vector<std::uint32_t> expected;
    std::ptrdiff_t position;
  };
  // The operation runs as an argument, before begin() is read here, so the index is measured from
  // the new block if the vector grew.
  auto at = [](Values& v, Values::iterator it) { return it - v.begin(); };
  // The own-element and own-range cases pass references into the vector itself. Inserting v[2] at
  // the front must give 3, even though shifting or reallocating moves that element while it is
  // still needed. The last column is the index of the returned iterator: the first inserted
  // element, or the one after the erased range.
  const Case cases[] = {
      {"insert front", [&](Values& v) { return at(v, v.insert(v.begin(), 9u)); }, {9, 1, 2, 3}, 0},
      {"insert middle", [&](Values& v) { return at(v, v.insert(v.begin() + 1, 9u)); }, {1, 9, 2, 3}, 1},
      {"insert back", [&](Values& v) { return at(v, v.insert(v.end(), 9u)); }, {1, 2, 3, 9}, 3},
      {"insert own element", [&](Values& v) { return at(v, v.insert(v.begin(), v[2])); }, {3, 1, 2, 3}, 0},
      {"insert list",
       [&](Values& v) {
         return at(v, v.insert(v.begin() + 1, {7u, 8u}));
       },
       {1, 7, 8, 2, 3},
       1},
      {"insert own range",
       [&](Values& v) { return at(v, v.insert(v.begin(), v.begin() + 1, v.end())); },
       {2, 3, 1, 2, 3},
       0},
      {"insert empty range",
       [&](Values& v) { return at(v, v.insert(v.begin() + 2, v.begin(), v.begin())); },
       {1, 2, 3},
       2},
      {"erase front", [&](Values& v) { return at(v, v.erase(v.begin())); }, {2, 3}, 0},
      {"erase middle", [&](Values& v) { return at(v, v.erase(v.begin() + 1)); }, {1, 3}, 1},
      {"erase back", [&](Values& v) { return at(v, v.erase(v.end() - 1)); }, {1, 2}, 2},
      {"erase all", [&](Values& v) { return at(v, v.erase(v.begin(), v.end())); }, {}, 0},
      {"erase none", [&](Values& v) { return at(v, v.erase(v.begin() + 1, v.begin() + 1)); }, {1, 2, 3}, 1},
  };
  for (const Case& c : cases) {
    for (bool room : {false, true}) {
      Values values({1, 2, 3}, Handle(allocator_));
      // Without the reserve the capacity is 3, so an insertion that adds elements moves to a new
      // block; with room for 8 the elements are shifted in place. Both paths must give the same
      // result.
      if (room) values.reserve(8);
      EXPECT_EQ(c.operation(values), c.position) << c.name << (room ? " with room" : "");
      EXPECT_EQ(Contents(values), c.expected) << c.name << (room ? " with room" : "");
    }
  }
  EXPECT_EQ(allocator_.LiveBlocks(), 0);
}

TEST_F(VectorTest, ElementMembersKeepTheirOwnAllocators) {
  CountingAllocator strings;
  CountingAllocator masks;
  {
    // Three separate counters, for the elements, the names and the masks, show which allocator
    // each block came from.
    Record record{true, LongName(strings, u"first"), Values({1, 2}, Handle(masks))};
    vector_t<Record> records(&record, 1, Handle(allocator_));
    // The capacity is 1, so this append also moves the first record to a new block, and its
    // members must keep their allocators through the move.
    records.push_back(record);
    EXPECT_TRUE(allocator_.Owns(records.data()));
    for (const Record& copy : records) {
      EXPECT_TRUE(strings.Owns(copy.name.data()));
      EXPECT_TRUE(masks.Owns(copy.mask.data()));
      EXPECT_EQ(copy.name, record.name);
    }
    // One block for the original record and one for each of its two copies in the vector.
    EXPECT_EQ(strings.LiveBlocks(), 3);
    EXPECT_EQ(masks.LiveBlocks(), 3);
  }
  for (CountingAllocator* used : {&allocator_, &strings, &masks}) {
    EXPECT_EQ(used->LiveBlocks(), 0);
    EXPECT_EQ(used->References(), 0);
  }
}

TEST_F(VectorTest, GrowthMovesStringsWithoutCopyingTheirBlocks) {
  CountingAllocator strings;
  vector_t<string16_t> names(Handle(allocator_));
  // Four names fill the first capacity of 4 exactly, so the next append must grow.
  for (const char16_t* prefix : {u"a", u"b", u"c", u"d"}) names.push_back(LongName(strings, prefix));
  std::vector<const char16_t*> blocks;
  for (const string16_t& name : names) blocks.push_back(name.data());
  const long allocated = strings.Allocations();

  // Has its own default allocator, so it adds nothing to the count of strings, and any increase
  // there would come from copying old names.
  names.push_back(string16_t(u"short"));
  ASSERT_EQ(names.capacity(), 8u);
  // Equal addresses mean that the strings handed their blocks over to the new storage.
  for (std::size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ(names[i].data(), blocks[i]);
  EXPECT_EQ(strings.Allocations(), allocated);
  EXPECT_EQ(names[4], u"short");
}

TEST_F(VectorTest, AppendingOwnElementWhenFullCopiesItBeforeMoving) {
  CountingAllocator strings;
  vector_t<string16_t> names;
  for (const char16_t* prefix : {u"a", u"b", u"c", u"d"}) names.push_back(LongName(strings, prefix));
  ASSERT_EQ(names.size(), names.capacity());
  // The argument refers to an element in the block being replaced. If the old elements were moved
  // first, an emptied string would be appended.
  names.push_back(names[0]);
  // The vector now has five names in room for eight, so this takes the in-place path: back()
  // itself shifts while it is the source of the new element. The names become a, a, b, c, d, a.
  names.emplace(names.begin() + 1, names.back());
  EXPECT_EQ(names[5], names[0]);
  EXPECT_EQ(names[1], names[0]);
  EXPECT_EQ(names[2], LongName(strings, u"b"));
}

TEST_F(VectorTest, EraseAndInsertOfStringsFreeAndKeepTheRightBlocks) {
  CountingAllocator strings;
  {
    vector_t<string16_t> names;
    for (const char16_t* prefix : {u"a", u"b", u"c"}) names.push_back(LongName(strings, prefix));
    // Erasing the front shifts b and c down, and the block of a must be freed rather than kept in
    // the moved-from tail.
    names.erase(names.begin());
    EXPECT_EQ(strings.LiveBlocks(), 2);
    names.insert(names.begin() + 1, LongName(strings, u"x"));
    const string16_t extra[] = {LongName(strings, u"y"), LongName(strings, u"z")};
    // After x went between b and c, the two extras are placed in front, giving y, z, b, x, c.
    names.insert(names.begin(), std::begin(extra), std::end(extra));
    const char16_t* expected[] = {u"y", u"z", u"b", u"x", u"c"};
    ASSERT_EQ(names.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(names[i], LongName(strings, expected[i]));
    // Removes z, b and x and leaves y and c.
    names.erase(names.begin() + 1, names.end() - 1);
    EXPECT_EQ(strings.LiveBlocks(), 4);  // two kept and the two of `extra`
  }
  EXPECT_EQ(strings.LiveBlocks(), 0);
}

TEST_F(VectorTest, MoveLeavesTheSourceEmptyWithItsAllocator) {
  Values source({1, 2, 3}, Handle(allocator_));
  const std::uint32_t* block = source.data();
  Values moved(std::move(source));
  EXPECT_EQ(moved.data(), block);
  EXPECT_EQ(source.data(), nullptr);
  EXPECT_EQ(source.capacity(), 0u);
  EXPECT_EQ(source.get_allocator().Get(), &allocator_);
  // The emptied source can still be used and draws its new block from the allocator it kept.
  source.push_back(4);
  EXPECT_TRUE(allocator_.Owns(source.data()));
}

TEST_F(VectorTest, AssignmentKeepsTheTargetAllocator) {
  CountingAllocator other;
  Values source({1, 2, 3}, Handle(other));

  Values copied(Handle(allocator_));
  copied = source;
  EXPECT_EQ(copied.get_allocator().Get(), &allocator_);
  EXPECT_TRUE(allocator_.Owns(copied.data()));

  Values moved(Handle(allocator_));
  // The allocators differ, so the target cannot adopt the source's block, which it would later
  // free through the wrong allocator. The elements are moved into a block of its own.
  moved = std::move(source);
  EXPECT_EQ(moved.get_allocator().Get(), &allocator_);
  EXPECT_TRUE(allocator_.Owns(moved.data()));
  EXPECT_EQ(Contents(moved), (std::vector<std::uint32_t>{1, 2, 3}));
  EXPECT_TRUE(source.empty());
  // The source is still in scope, so its block was freed by the assignment and not by its
  // destructor.
  EXPECT_EQ(other.LiveBlocks(), 0);
}

// A vector of an element type that is still incomplete where the vector member is declared.
struct Node {
  std::uint32_t value = 0;
  vector_t<Node> children;
};

TEST_F(VectorTest, HoldsAnElementTypeThatContainsItself) {
  Node root{1, {}};
  root.children.push_back(Node{2, {}});
  root.children[0].children.push_back(Node{3, {}});
  // Copying a node copies its children in turn, so value 3 is reached two levels down in storage
  // of the copy's own.
  const Node copy(root);
  ASSERT_EQ(copy.children.size(), 1u);
  EXPECT_EQ(copy.children[0].children[0].value, 3u);
}

TEST_F(VectorTest, WorksWithTheStatelessAllocator) {
  vector_t<std::uint32_t, quon::abi_v2_allocator> values({1, 2});
  values.push_back(3);
  const auto copy = values;
  EXPECT_EQ(copy, values);
  // The append grew the original to 4, while the copy is sized to its three elements.
  EXPECT_EQ(copy.capacity(), 3u);
}

}  // namespace
