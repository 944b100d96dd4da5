// Building, moving and destroying translatable messages, with their blocks counted.
#include <gtest/gtest.h>

#include <new>
#include <string>

#include "quon/messages/tr_message.h"
#include "test_support/counting_allocator.h"

namespace {

using test_support::CountingAllocator;
using vesk::AddMessageArgument;
using vesk::TrMessage;
using vesk::ValidationMessages;

// Builds, moves and destroys translatable messages and lists of them against a counting allocator,
// whose figures for blocks and references show what a call copied, moved or left behind. Where a
// test works in an inner scope, the final counts are read after it, once the destructors have run.
// Buffer addresses noted beforehand tell a moved text from a copied one; that needs a text too
// long for the inline buffer, such as this one, since a short text lives inside the string object
// and its address changes with it.
const char* kLongText = "a text longer than the inline buffer";

// The argument must hold a text: this reads through the optional without asking has_value().
std::string TextOf(const vesk::TrMessageArgument& argument) { return std::string(argument.text->view()); }

TEST(TrMessageTest, MessageWithoutArgumentsHoldsNoBlock) {
  CountingAllocator allocator;
  {
    TrMessage message(42, quon::abi_v1_allocator(&allocator));
    EXPECT_EQ(message.id, 42u);
    EXPECT_TRUE(message.arguments.empty());
    EXPECT_EQ(message.arguments.capacity(), 0u);
  }
  EXPECT_EQ(allocator.Allocations(), 0);
  EXPECT_EQ(allocator.References(), 0);
}

TEST(TrMessageTest, ArgumentsKeepTheirPositionsEmptyTextIncluded) {
  TrMessage message(232);
  AddMessageArgument(message, string8_t(""));
  AddMessageArgument(message, string8_t("second"));
  ASSERT_EQ(message.arguments.size(), 2u);
  for (const auto& argument : message.arguments) {
    // An empty text still counts as present, so that it keeps its place and the second text stays
    // at position two.
    EXPECT_TRUE(argument.text.has_value());
    EXPECT_FALSE(argument.message.has_value());
  }
  EXPECT_EQ(TextOf(message.arguments[0]), "");
  EXPECT_EQ(TextOf(message.arguments[1]), "second");
}

TEST(TrMessageTest, ArgumentTextIsACopyInTheTextsAllocator) {
  CountingAllocator allocator;
  {
    const string8_t longText(kLongText, quon::abi_v1_allocator(&allocator));
    const string8_t shortText("short", quon::abi_v1_allocator(&allocator));
    ASSERT_EQ(allocator.Allocations(), 1);
    // Made without an allocator, so its argument block stays out of the counts below.
    TrMessage message(548);
    AddMessageArgument(message, longText);
    AddMessageArgument(message, shortText);

    EXPECT_EQ(allocator.Allocations(), 2);  // the long copy only; the short one is inline
    // Two for the source strings and two for their copies; an inline text holds its allocator as
    // well.
    EXPECT_EQ(allocator.References(), 4);
    EXPECT_NE(message.arguments[0].text->data(), longText.data());
    EXPECT_TRUE(allocator.Owns(message.arguments[0].text->data()));
    EXPECT_EQ(TextOf(message.arguments[0]), kLongText);
    EXPECT_EQ(std::string(longText.view()), kLongText);
  }
  EXPECT_EQ(allocator.LiveBlocks(), 0);
  EXPECT_EQ(allocator.References(), 0);
}

TEST(TrMessageTest, FifthArgumentDoublesTheRoomAndMovesTheEarlierTexts) {
  CountingAllocator allocator;
  {
    TrMessage message(230, quon::abi_v1_allocator(&allocator));
    const char* held[4] = {};
    for (int i = 0; i < 4; ++i) {
      AddMessageArgument(message, string8_t((kLongText + std::to_string(i)).c_str()));
      held[i] = message.arguments[i].text->data();
    }
    EXPECT_EQ(message.arguments.capacity(), 4u);
    AddMessageArgument(message, string8_t("fifth"));

    EXPECT_EQ(message.arguments.capacity(), 8u);
    ASSERT_EQ(message.arguments.size(), 5u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(TextOf(message.arguments[i]), kLongText + std::to_string(i));
      EXPECT_EQ(message.arguments[i].text->data(), held[i]) << "argument " << i << " was copied";
    }
    EXPECT_EQ(TextOf(message.arguments[4]), "fifth");
    EXPECT_EQ(allocator.LiveBlocks(), 1);  // the argument block; the texts are on the C heap
  }
  EXPECT_EQ(allocator.LiveBlocks(), 0);
  EXPECT_EQ(allocator.References(), 0);
}

TEST(TrMessageTest, RefusedAllocationKeepsTheFormerArguments) {
  CountingAllocator allocator;
  const string8_t longText(kLongText, quon::abi_v1_allocator(&allocator));
  TrMessage message(44, quon::abi_v1_allocator(&allocator));
  for (int i = 0; i < 4; ++i) AddMessageArgument(message, string8_t("kept"));
  // Two blocks at this point: the buffer of longText and the argument block, which the four
  // arguments fill, so the next append must grow the list.
  const long live = allocator.LiveBlocks();

  allocator.FailAlways();  // the growth of the list
  EXPECT_THROW(AddMessageArgument(message, string8_t("fifth")), std::bad_alloc);
  allocator.FailAfter(1);  // the growth succeeds, the copy of the text does not
  EXPECT_THROW(AddMessageArgument(message, longText), std::bad_alloc);

  EXPECT_EQ(message.arguments.size(), 4u);
  for (const auto& argument : message.arguments) EXPECT_EQ(TextOf(argument), "kept");
  EXPECT_EQ(allocator.LiveBlocks(), live);
  allocator.FailAfter(-1);
}

TEST(TrMessageTest, NestedMessagesAreDestroyedCompletely) {
  CountingAllocator allocator;
  const quon::abi_v1_allocator handle(&allocator);
  {
    TrMessage inner(21, handle);
    AddMessageArgument(inner, string8_t(kLongText, handle));
    TrMessage middle(232, handle);
    // Moves twice, into the constructor's by-value parameter and from there into the optional; the
    // argument block is handed on each time rather than copied.
    middle.arguments.emplace_back(std::move(inner));
    AddMessageArgument(middle, string8_t(kLongText, handle));
    TrMessage outer(149, handle);
    outer.arguments.emplace_back(std::move(middle));
    EXPECT_TRUE(inner.arguments.empty());
    // The move constructor swaps with a fresh list that has no allocator, so a null allocator here
    // shows that the reference was handed over.
    EXPECT_EQ(inner.arguments.get_allocator().Get(), nullptr);
    EXPECT_GT(allocator.LiveBlocks(), 0);
  }
  EXPECT_EQ(allocator.LiveBlocks(), 0);
  EXPECT_EQ(allocator.References(), 1);  // `handle` alone
}

TEST(TrMessageTest, MovedArgumentLeavesNothingPresent) {
  vesk::TrMessageArgument source{string8_t(kLongText)};
  const char* buffer = source.text->data();
  vesk::TrMessageArgument target(std::move(source));
  // Unlike std::optional, which stays engaged after a move, the source must come out empty, so it
  // cannot present a moved-from text as a value.
  EXPECT_FALSE(source.text.has_value());
  EXPECT_FALSE(source.message.has_value());
  EXPECT_EQ(target.text->data(), buffer);

  vesk::TrMessageArgument nested{TrMessage(7)};
  vesk::TrMessageArgument moved(std::move(nested));
  EXPECT_FALSE(nested.message.has_value());
  EXPECT_EQ(moved.message->id, 7u);
}

TEST(ValidationMessagesTest, FiveAppendedMessagesGrowTwiceAndKeepTheirOrder) {
  CountingAllocator allocator;
  {
    ValidationMessages messages{quon::abi_v1_allocator(&allocator)};
    std::size_t capacities[5] = {};
    for (vesk::Msg id = 1; id <= 5; ++id) {
      TrMessage message(id, quon::abi_v1_allocator(&allocator));
      AddMessageArgument(message, string8_t(std::to_string(id).c_str()));
      messages.push_back(std::move(message));
      EXPECT_TRUE(message.arguments.empty());
      EXPECT_EQ(message.arguments.get_allocator().Get(), nullptr) << "the reference was not taken over";
      // Slot id - 1 holds the capacity after that append: 4 from the first through the fourth, 8
      // after the fifth, when the list grows a second time.
      capacities[id - 1] = messages.capacity();
    }
    EXPECT_EQ(capacities[0], 4u);
    EXPECT_EQ(capacities[3], 4u);
    EXPECT_EQ(capacities[4], 8u);
    // The growth for the fifth message has moved the first four to a new block; each must still
    // have its id and text.
    for (vesk::Msg id = 1; id <= 5; ++id) {
      EXPECT_EQ(messages[id - 1].id, id);
      EXPECT_EQ(TextOf(messages[id - 1].arguments[0]), std::to_string(id));
    }
  }
  EXPECT_EQ(allocator.LiveBlocks(), 0);
  EXPECT_EQ(allocator.References(), 0);
}

TEST(ValidationMessagesTest, EmptyListOnlyDropsItsAllocatorReference) {
  CountingAllocator allocator;
  {
    ValidationMessages messages{quon::abi_v1_allocator(&allocator)};
    EXPECT_EQ(allocator.References(), 1);
  }
  EXPECT_EQ(allocator.Allocations(), 0);
  // No block was ever taken, so the destructor has nothing to hand back and may not call Free for
  // an empty list.
  EXPECT_EQ(allocator.Frees(), 0);
  EXPECT_EQ(allocator.References(), 0);
}

}  // namespace
