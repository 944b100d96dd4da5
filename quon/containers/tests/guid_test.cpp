// Text form and order of the framework identifier.
#include "quon/containers/guid.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

using quon::guid_t;

// The second half runs downwards, so a parser that swapped the bytes of the first three groups, or
// mixed up the halves, would not produce this array.
const std::array<std::uint8_t, 16> kBytes = {0x01, 0x23, 0x45, 0x67, 0x89, 0xab, 0xcd, 0xef,
                                             0xfe, 0xdc, 0xba, 0x98, 0x76, 0x54, 0x32, 0x10};

TEST(GuidTest, ParsesBytesInTextOrder) {
  const char* texts[] = {
      "01234567-89ab-cdef-fedc-ba9876543210",
      "01234567-89AB-CDEF-FEDC-BA9876543210",
      "{01234567-89aB-cDeF-fEdC-bA9876543210}",
  };
  for (const char* text : texts) EXPECT_EQ(guid_t(text).bytes, kBytes) << text;
}

TEST(GuidTest, RejectsBadSyntax) {
  // The first six texts fail on length or braces in Unbraced. The rest reach the digit loop with
  // 36 characters: with the dash moved left, index 7 holds '-' where the second digit of a pair is
  // due; with it moved right, index 13 holds 'c' where a dash is due.
  const char* texts[] = {
      "",
      "01234567-89ab-cdef-fedc-ba987654321",     // 35 characters
      "01234567-89ab-cdef-fedc-ba98765432100",   // 37
      "x01234567-89ab-cdef-fedc-ba9876543210x",  // 38 without braces
      "{01234567-89ab-cdef-fedc-ba9876543210",   // opening brace only
      "01234567-89ab-cdef-fedc-ba9876543210}",   // closing brace only
      "{01234567-89ab-cdef-fedc-ba9876543210)",  // wrong closing brace
      "0123456-789ab-cdef-fedc-ba9876543210",    // dash moved left
      "01234567-89abc-def-fedc-ba9876543210",    // dash moved right
      "01234567089ab-cdef-fedc-ba9876543210",    // dash replaced
      "01234567-89ab-cdef-fedc-ba987654321g",    // non-hex digit
      "01234567-89ab-cdef-fedc- a9876543210",    // space
      "0x234567-89ab-cdef-fedc-ba9876543210",    // prefix inside
      "{{1234567-89ab-cdef-fedc-ba9876543210}",  // brace as a digit
  };
  for (const char* text : texts) {
    // Written out instead of EXPECT_THROW so that the message is compared too, and an accepted
    // text is reported by name.
    try {
      guid_t guid(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "Bad guid syntax") << text;
    }
  }
}

TEST(GuidTest, FormatsLowerCaseWithoutBraces) {
  EXPECT_EQ(guid_t(kBytes).ToString(), "01234567-89ab-cdef-fedc-ba9876543210");
  EXPECT_EQ(guid_t().ToString(), "00000000-0000-0000-0000-000000000000");
  // Braces and upper case are accepted on input but not kept, so the text does not round-trip
  // literally.
  EXPECT_EQ(guid_t("{ABCDEF01-2345-6789-ABCD-EF0123456789}").ToString(),
            "abcdef01-2345-6789-abcd-ef0123456789");
}

TEST(GuidTest, OrdersBytesAsUnsignedFromTheFirst) {
  // 0x7f is below 0x80 only as an unsigned byte; as a signed one 0x80 would be -128 and the order
  // would be reversed.
  const guid_t low("7fffffff-ffff-ffff-ffff-ffffffffffff");
  const guid_t high("80000000-0000-0000-0000-000000000000");
  // Differs from high in the last byte alone, so the comparison has to run through all 16 bytes.
  const guid_t lastByte("80000000-0000-0000-0000-000000000001");
  EXPECT_LT(low, high);
  EXPECT_LT(high, lastByte);
  EXPECT_LE(high, high);
  EXPECT_EQ(high <=> lastByte, std::strong_ordering::less);
  EXPECT_EQ(guid_t("ABCDEF01-2345-6789-ABCD-EF0123456789"), guid_t("abcdef01-2345-6789-abcd-ef0123456789"));
  EXPECT_NE(low, high);
}

}  // namespace
