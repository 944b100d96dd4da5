// Integer formatting and result code descriptions.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <new>
#include <string>

#include "quon/result/codes.h"
#include "quon/result/result_text.h"
#include "test_support/counting_allocator.h"

namespace {

using quon::IntegerFormat;
using quon::types::string16_t;

std::u16string Text(const string16_t& text) { return std::u16string(text.data(), text.size()); }

TEST(AppendFormattedInteger, FormatsByWidthBaseAlignmentAndFill) {
  constexpr std::int32_t noPadding = 0x10000;
  struct Case {
    std::int32_t value;
    IntegerFormat format;
    std::u16string expected;
  } cases[] = {
      {7, {4, 10, 1, '0', false}, u"0007"},
      {-5, {4, 10, 1, '0', false}, u"00-5"},
      {-5, {4, 10, 0, '0', false}, u"-005"},
      {-5, {4, 10, -1, '0', false}, u"-500"},
      {255, {0, 16, 1, '0', true}, u"0xff"},
      {255, {6, 16, 0, '0', true}, u"0x00ff"},
      {15, {0, 8, 1, ' ', true}, u"017"},
      {15, {0, 10, 1, ' ', true}, u"15"},
      {static_cast<std::int32_t>(0x80000046), {0, 16, 1, '0', false}, u"80000046"},
      {-1, {0, 16, 1, '0', false}, u"ffffffff"},
      {-1, {0, 2, 1, '0', false}, std::u16string(32, u'1')},
      {INT_MIN, {0, 10, 1, '0', false}, u"-2147483648"},
      {0, {0, 10, 1, '0', false}, u"0"},
      {35, {0, 36, 1, '0', false}, u"z"},
      {123456, {3, 10, 1, '0', false}, u"123456"},
      {42, {6, 10, 1, noPadding, false}, u"42"},
      {42, {6, 10, 1, -1, false}, u"42"},
      {42, {4, 10, 1, 0x2026, false}, u"\u2026\u202642"},
  };
  for (const auto& c : cases) {
    string16_t text(u"<");
    const std::size_t appended = quon::AppendFormattedInteger(text, c.format, c.value);
    EXPECT_EQ(Text(text), u"<" + c.expected) << c.value << " base " << c.format.base;
    EXPECT_EQ(appended, c.expected.size());
  }
}

TEST(AppendFormattedInteger, AppendsNothingForABaseOutOfRange) {
  for (std::int32_t base : {-16, 0, 1, 37}) {
    string16_t text;
    EXPECT_EQ(quon::AppendFormattedInteger(text, {4, base, 1, '0', false}, 12), 0u);
    EXPECT_TRUE(text.empty());
  }
}

TEST(AppendFormattedUnsigned, TakesItsOwnBaseAndSixtyFourBits) {
  string16_t text;
  quon::AppendFormattedUnsigned(text, {8, 10, 1, '0', false}, 0x1a, 16);
  quon::AppendFormattedUnsigned(text, {0, 16, 1, '0', false}, static_cast<std::uint64_t>(-2), 10);
  EXPECT_EQ(Text(text), u"0000001a18446744073709551614");
}

TEST(ResultCodeDescription, JoinsMessageCodeAndName) {
  struct Case {
    const char16_t* message;
    std::uint32_t code;
    std::u16string expected;
  } cases[] = {
      {u"Cannot open", 0x80010102, u"Cannot open: 0x80010102 (File not found)"},
      {u"", 0x80000046, u"0x80000046 (Invalid argument)"},
      {u"", 0x00000001, u"0x00000001 (False)"},
      {u"", 0x2d280003, u"0x2d280003 (Unknown result code)"},
      {u"", 0x00000000, u"0x00000000 (No error)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(quon::ResultCodeDescription(string16_t(c.message), quon::MakeResult(c.code))), c.expected);
}

TEST(ResultCodeDescription, UsesTheMessageAllocatorAndLeavesNothingWhenRefused) {
  test_support::CountingAllocator allocator;
  {
    const string16_t message(u"A message longer than the inline room", quon::abi_v1_allocator(&allocator));
    const long references = allocator.References();
    {
      const string16_t description = quon::ResultCodeDescription(message, quon::errInvalidArgument);
      EXPECT_EQ(description.get_allocator().Get(), &allocator);
      EXPECT_EQ(allocator.References(), references + 1);
      EXPECT_EQ(allocator.LiveBlocks(), 2);
    }
    allocator.FailAlways();
    EXPECT_THROW(quon::ResultCodeDescription(message, quon::eFail), std::bad_alloc);
    EXPECT_EQ(allocator.LiveBlocks(), 1);
    EXPECT_EQ(allocator.References(), references);
  }
  EXPECT_EQ(allocator.LiveBlocks(), 0);
}

}  // namespace
