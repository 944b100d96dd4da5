// The framework optional: presence, value access and a move that empties its source.
#include "quon/containers/optional.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "quon/containers/tests/probe.h"
#include "quon/strings/string.h"
#include "test_support/counting_allocator.h"

namespace {

using containers_test::Probe;
using quon::optional;
using quon::types::string8_t;
using test_support::CountingAllocator;

// The text has to go to the heap, so that block counts and data pointers reveal whether a value
// was moved, copied or destroyed.
string8_t HeapText(CountingAllocator& allocator) {
  return string8_t("a text longer than the inline buffer", quon::abi_v1_allocator(&allocator));
}

class OptionalTest : public ::testing::Test {
 protected:
  // The event log and copy budget of Probe are static, so they would otherwise carry over from one
  // test to the next.
  void SetUp() override { Probe::Reset(); }
  CountingAllocator allocator_;
};

TEST_F(OptionalTest, MoveConstructionTakesTheValueAndEmptiesTheSource) {
  optional<string8_t> source(HeapText(allocator_));
  const char* block = source->data();

  optional<string8_t> moved(std::move(source));
  EXPECT_FALSE(source.has_value());
  ASSERT_TRUE(moved.has_value());
  // The same block address shows that the string was moved and not copied.
  EXPECT_EQ(moved->data(), block);
  EXPECT_EQ(allocator_.LiveBlocks(), 1);
}

TEST_F(OptionalTest, MoveAssignmentEmptiesTheSourceWhateverTheTarget) {
  // An absent target goes through Construct and a present one through Assign's assignment branch;
  // the source must end up empty either way.
  for (bool targetPresent : {false, true}) {
    optional<string8_t> source(HeapText(allocator_));
    optional<string8_t> target;
    if (targetPresent) target.emplace("old");
    target = std::move(source);
    EXPECT_FALSE(source.has_value());
    ASSERT_TRUE(target.has_value());
    EXPECT_EQ(*target, HeapText(allocator_));
  }
  // Strings and comparison temporaries have gone out of scope by now, so a remaining block would
  // be a leak.
  EXPECT_EQ(allocator_.LiveBlocks(), 0);
}

TEST_F(OptionalTest, MovingAnEmptySourceEmptiesTheTarget) {
  optional<Probe> target(Probe(1));
  optional<Probe> source;
  // Drops the entry left by the temporary Probe(1), whose moved-from id is logged as -1.
  Probe::events.clear();
  target = std::move(source);
  EXPECT_FALSE(target.has_value());
  EXPECT_EQ(Probe::events, std::vector<std::string>{"destroy 1"});
}

TEST_F(OptionalTest, SelfMoveKeepsTheValue) {
  optional<string8_t> text(HeapText(allocator_));
  // Through the alias, source and target are one object, which takes the early return in the move
  // assignment.
  optional<string8_t>& alias = text;
  text = std::move(alias);
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(*text, HeapText(allocator_));
}

TEST_F(OptionalTest, CopyKeepsTheSource) {
  optional<string8_t> source(HeapText(allocator_));
  optional<string8_t> copy(source);
  optional<string8_t> assigned;
  assigned = source;
  EXPECT_TRUE(source.has_value());
  EXPECT_EQ(*copy, *source);
  EXPECT_EQ(*assigned, *source);
  // Different blocks prove a deep copy; equal text alone would also hold if they shared one.
  EXPECT_NE(copy->data(), source->data());
}

TEST_F(OptionalTest, ValueOfAnEmptyOptionalThrows) {
  optional<int> empty;
  EXPECT_FALSE(empty);
  EXPECT_THROW(empty.value(), std::bad_optional_access);
  // value_or does not throw, in contrast to value() just above.
  EXPECT_EQ(empty.value_or(7), 7);
  optional<int> present(3);
  EXPECT_EQ(present.value(), 3);
}

TEST_F(OptionalTest, EmplaceAndResetDestroyTheHeldValueOnce) {
  {
    optional<Probe> probe;
    probe.emplace(1);
    probe.emplace(2);
    EXPECT_EQ(probe->id, 2);
    probe.reset();
    probe.reset();
    EXPECT_FALSE(probe.has_value());
    probe.emplace(3);
  }
  // The second emplace destroys 1 before building 2, the repeated reset adds nothing, and 3 is
  // destroyed at the end of the scope.
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"destroy 1", "destroy 2", "destroy 3"}));
}

}  // namespace
