// Result codes as text and the argument kinds that velt-control formats into its messages.
#include "control/format_message.h"
#include "vesk_common/messages/message_ids.h"

#include <gtest/gtest.h>

namespace vesk {
namespace {

TEST(ResultCodeHexTextTest, WritesTheBitPatternWithPrefixExceptForZero) {
  const struct {
    result_t code;
    const char* text;
  } cases[] = {
      {0, "0"},
      {1, "0x1"},
      {0x2d280042, "0x2d280042"},
      {static_cast<result_t>(0x8000004b), "0x8000004b"},
      {-1, "0xffffffff"},
  };
  for (const auto& c : cases) EXPECT_EQ(ResultCodeHexText(c.code), c.text) << c.text;
}

TEST(ResultCodeTextTest, NamesTheCodeInTheUnknownErrorMessage) {
  EXPECT_EQ(ResultCodeText(static_cast<result_t>(0x8000004c)), "Unknown Error(0x8000004c)");
  EXPECT_EQ(ResultCodeText(0), "Unknown Error(0)");
}

TEST(FormatMessageTest, WritesEachArgumentKindOfTheFrontEnd) {
  const char* word = "--x";
  const std::string text = "abc";
  EXPECT_EQ(FormatMessage(msg::UnknownArgument1, 0, "lit"), "Unknown argument: 'lit'");
  EXPECT_EQ(FormatMessage(msg::UnknownArgument1, 0, word), "Unknown argument: '--x'");
  EXPECT_EQ(FormatMessage(msg::UnknownArgument1, 0, text), "Unknown argument: 'abc'");
  // A result code as int is signed decimal, never hexadecimal or unsigned.
  EXPECT_EQ(FormatMessage(msg::UnknownError1, 0, -1), "Unknown Error(-1)");
  EXPECT_EQ(FormatMessage(msg::UnknownError1, 0, static_cast<int>(0x8000004b)), "Unknown Error(-2147483573)");
  // Arguments beyond the text's directives are ignored.
  EXPECT_EQ(FormatMessage(msg::UnknownArgument1, 0, "a", word, 18446744073709551615ul),
            "Unknown argument: 'a'");
}

TEST(FormatMessageTest, TooFewArgumentsGiveTheFormatMarker) {
  EXPECT_EQ(FormatMessage(msg::UnknownArgument1, 0), "7b3c8d00-7a6d-4291-bc54-7c8a3bfbdbfe");
}

}  // namespace
}  // namespace vesk
