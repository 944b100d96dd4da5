// Variant values as text: each kind the conversion knows, and the kinds it refuses.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "quon/datetime/tests/zone_fixture.h"
#include "quon/datetime/time_error.h"
#include "vesk_common/tools/event_text_values.h"

namespace vesk::tools {
namespace {

namespace kind = quon::variant_kind;
using quon::Variant;

// Under UTC and the C.UTF-8 locale.
using VariantText = quon::datetime::testing::ZoneTest;

// Checks the text given to the kinds of value an event can carry: numbers, Booleans, dates and
// both string widths, and that the remaining kinds tried here throw. Values are built with
// Variant::Make and handed straight to VariantToString. Dates depend on the process's time zone
// and strings on its locale, which is why the tests run in the fixture that sets both.
TEST_F(VariantText, NumbersAndBooleansByKind) {
  struct Case {
    Variant value;
    const char* text;
  };
  const Case cases[] = {
      {Variant::Make<kind::Bool>(true), "Yes"},
      {Variant::Make<kind::Bool>(false), "No"},
      {Variant::Make<kind::Int32>(-5), "-5"},
      {Variant::Make<kind::Int64>(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {Variant::Make<kind::UInt32>(4294967295u), "4294967295"},
      {Variant::Make<kind::UInt64>(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
  };
  for (const Case& c : cases) EXPECT_EQ(VariantToString(c.value), c.text) << c.text;
}

TEST_F(VariantText, DatesAreLocalTimeWithoutFractions) {
  // Dates count 100-nanosecond steps, and this count is the start of Unix time.
  EXPECT_EQ(VariantToString(Variant::Make<kind::DateTime>({116444736000000000})), "1970-01-01 00:00:00");
  // 2024-03-05 14:07:09.9 UTC: the fraction is dropped, not rounded.
  EXPECT_EQ(VariantToString(Variant::Make<kind::DateTime>({133541212299000000})), "2024-03-05 14:07:09");
  // EST5 is five hours behind UTC, so the same instant falls on the evening before.
  UseZone("EST5");
  EXPECT_EQ(VariantToString(Variant::Make<kind::DateTime>({116444736000000000})), "1969-12-31 19:00:00");
  EXPECT_THROW(VariantToString(Variant::Make<kind::DateTime>({-2})), quon::datetime::TimeSystemError);
}

TEST_F(VariantText, EightBitTextReplacesBytesThatBeginNoCharacter) {
  struct Case {
    std::string bytes;
    const char* text;
  };
  // The literal after \xff is split because 'b' is a hexadecimal digit and would be read into the
  // escape. A whole two-byte character passes, while a byte that starts none, or is cut short at
  // the end, becomes one question mark. The length 7 keeps the zero byte in the input, so the
  // conversion itself has to stop there.
  const Case cases[] = {
      {"plain", "plain"},
      {"a\xff"
       "b",
       "a?b"},
      {"Z\xc3\xbcrich", "Z\xc3\xbcrich"},
      {"cut\xc3", "cut?"},                  // incomplete at the end
      {std::string("one\0two", 7), "one"},  // the first zero byte ends the text
  };
  for (const Case& c : cases) {
    const Variant value = Variant::Make<kind::String8>(quon::types::string8_t(c.bytes));
    EXPECT_EQ(VariantToString(value), c.text) << c.text;
  }
}

TEST_F(VariantText, Utf16TextBecomesMultibyteWithReplacements) {
  EXPECT_EQ(VariantToString(Variant::Make<kind::String16>(quon::types::string16_t(u"Z\u00fcrich"))),
            "Z\xc3\xbcrich");
  // Written as an array because a string literal cannot name half a surrogate pair. Only that half
  // is replaced; the 'b' after it is not swallowed as its partner.
  const char16_t lone[] = {u'a', 0xd800, u'b', 0};
  EXPECT_EQ(VariantToString(Variant::Make<kind::String16>(quon::types::string16_t(lone))), "a?b");
}

TEST_F(VariantText, OtherKindsAreRefusedRatherThanReadAsBytes) {
  const std::uint64_t referenced = 7;
  // Small integers are refused too, although they would be easy to print: only the 32- and 64-bit
  // kinds have a text. The first value is an empty variant, and the last is an array kind built
  // from a pointer.
  const Variant values[] = {
      Variant(),
      Variant::Make<kind::Byte>(1),
      Variant::Make<kind::Int16>(2),
      Variant::Make<kind::UInt16>(3),
      Variant::Make<kind::Qword>(4),
      Variant::Make<kind::Oword>(quon::VariantOword{}),
      Variant::Make<kind::Object>(nullptr),
      Variant::Make<kind::ByteVector>(quon::VariantBytes{}),
      Variant::Make<kind::Array + kind::UInt64>(&referenced),
  };
  for (const Variant& value : values) {
    try {
      // Must throw for each value; ADD_FAILURE names the kind and lets the loop go on.
      VariantToString(value);
      ADD_FAILURE() << "kind " << value.Kind();
    } catch (const std::invalid_argument& e) {
      EXPECT_STREQ(e.what(), "Unknown type in VariantToString");
    }
  }
}

}  // namespace
}  // namespace vesk::tools
