// Digit values and the hexadecimal byte reader.
#include <gtest/gtest.h>

#include <cstdint>

#include "quon/result/codes.h"
#include "quon/text/hex_digits.h"

namespace {

TEST(HexDigitValue, GivesBase36ValuesAnd255ForOtherBytes) {
  struct Case {
    char character;
    int value;
  } cases[] = {
      {'0', 0},   {'7', 7},   {'9', 9},   {'a', 10},   {'c', 12},     {'C', 12},  {'f', 15},
      {'g', 16},  {'z', 35},  {'Z', 35},  {'-', 255},  {'/', 255},    {':', 255}, {'@', 255},
      {'[', 255}, {'`', 255}, {'{', 255}, {'\0', 255}, {'\xff', 255},
  };
  for (const auto& c : cases) EXPECT_EQ(quon::HexDigitValue(c.character), c.value) << c.character;
}

TEST(ParseHexByte, StoresOnePairAndAdvancesBothCursors) {
  struct Case {
    const char* text;
    quon::result_t result;
    int consumed;
    int stored;  // -1 when nothing is stored
  } cases[] = {
      {"4f", quon::sOk, 2, 0x4f},           {"FF", quon::sOk, 2, 0xff},
      {"00", quon::sOk, 2, 0x00},           {"4g", quon::errNonHexSymbol, 2, -1},
      {"x4", quon::errNonHexSymbol, 1, -1}, {"g0", quon::errNonHexSymbol, 1, -1},
      {"4", quon::errNonHexSymbol, 2, -1},
  };
  for (const auto& c : cases) {
    std::uint8_t bytes[2] = {0xaa, 0xaa};
    const char* text = c.text;
    std::uint8_t* out = bytes;
    EXPECT_EQ(quon::ParseHexByte(text, out), c.result) << c.text;
    EXPECT_EQ(text - c.text, c.consumed) << c.text;
    EXPECT_EQ(out - bytes, c.stored < 0 ? 0 : 1) << c.text;
    EXPECT_EQ(bytes[0], c.stored < 0 ? 0xaa : c.stored) << c.text;
  }
}

}  // namespace
