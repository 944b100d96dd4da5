// Tests of the UTF-16 <-> multibyte conversions and the strict UTF-8 decoder.
#include "quon/encoding/conversions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <sstream>
#include <string>
#include <typeinfo>
#include <vector>

#include "quon/result/codes.h"
#include "test_support/counting_allocator.h"

namespace {

using quon::types::string16_t;

std::u16string Units(const string16_t& text) { return std::u16string(text.data(), text.size()); }

// Runs each test under the given character-type locale and restores the previous one afterwards.
class LocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  }
  void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }
  static void UseAsciiLocale() { ASSERT_NE(std::setlocale(LC_CTYPE, "C"), nullptr); }

 private:
  std::string saved_;
};

class MultibyteTest : public LocaleTest {};

TEST_F(MultibyteTest, ConvertsBothWaysUnderUtf8Locale) {
  struct Case {
    std::string bytes;
    std::u16string units;
  };
  const std::vector<Case> cases = {
      {"\xC3\xA9", u"\u00E9"},
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      {"plain ascii", u"plain ascii"},
      {"", u""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Units(quon::ConvertUtf8ToUtf16(c.bytes)), c.units);
    EXPECT_EQ(quon::ConvertUtf16ToUtf8(c.units.data(), c.units.size()), c.bytes);
  }
}

TEST_F(MultibyteTest, RejectsUndecodableMultibyte) {
  for (const char* bytes : {"\xC3", "a\xFF", "\xC0\x80", "\xED\xA0\x80"}) {
    EXPECT_THROW(quon::ConvertUtf8ToUtf16(bytes), std::bad_cast) << bytes;
    EXPECT_THROW(quon::ConvertUtf8ToUtf16(std::string(bytes)), std::bad_cast) << bytes;
  }
}

TEST_F(MultibyteTest, ZeroTerminatedFormStopsAtFirstZeroAndAcceptsNull) {
  EXPECT_EQ(Units(quon::ConvertUtf8ToUtf16("ab\0cd")), u"ab");
  const string16_t empty = quon::ConvertUtf8ToUtf16(static_cast<const char*>(nullptr));
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(empty.data()[0], u'\0');
}

TEST_F(MultibyteTest, SizesResultOnceByGrowthRule) {
  struct Case {
    std::size_t length;
    std::uint64_t capacity;
  };
  for (const Case c : {Case{7, 7}, Case{8, 14}, Case{14, 14}, Case{15, 15}, Case{40, 40}}) {
    const string16_t text = quon::ConvertUtf8ToUtf16(std::string(c.length, 'x'));
    EXPECT_EQ(text.size(), c.length);
    EXPECT_EQ(text.capacity(), c.capacity) << c.length;
    EXPECT_EQ(text.data()[c.length], u'\0');
  }
}

TEST_F(MultibyteTest, UnpairedSurrogateFailsEachFormItsOwnWay) {
  for (const std::u16string& text : {std::u16string(u"\xD83D"), std::u16string(u"\xD83D"
                                                                               u"a")}) {
    EXPECT_THROW(quon::ConvertUtf16ToUtf8(text.data(), text.size()), std::bad_cast);
    std::string expected = "?" + std::string(text.size() > 1 ? "a" : "");
    EXPECT_EQ(quon::ConvertUtf16ToUtf8Replacing(text.data(), text.size()), expected);

    std::ostringstream stream;
    stream << "[";
    quon::WriteUtf16ToStream(stream, text.data(), text.size());
    EXPECT_EQ(stream.str(), "[");
    EXPECT_TRUE(stream.good());
  }
}

TEST_F(MultibyteTest, StreamReceivesWholeText) {
  const std::u16string text = u"caf\u00E9 \xD83D\xDE00";
  std::ostringstream stream;
  quon::WriteUtf16ToStream(stream, text.data(), text.size());
  EXPECT_EQ(stream.str(), "caf\xC3\xA9 \xF0\x9F\x98\x80");
}

TEST_F(MultibyteTest, CharactersOutsideLocaleAreRefused) {
  UseAsciiLocale();
  const std::u16string text = u"a\u00E9";
  EXPECT_THROW(quon::ConvertUtf16ToUtf8(text.data(), text.size()), std::bad_cast);
  EXPECT_EQ(quon::ConvertUtf16ToUtf8Replacing(text.data(), text.size()), "a?");
  EXPECT_THROW(quon::ConvertUtf8ToUtf16("a\xC3\xA9"), std::bad_cast);

  std::string destination = "keep";
  EXPECT_EQ(quon::ConvertUtf16RangeToUtf8(text.data(), text.data() + text.size(), destination, 1),
            quon::errInvalidArgument);
  EXPECT_EQ(destination, "keep");
}

TEST_F(MultibyteTest, RangeConversionKeepsPrefixAndCutsTail) {
  const std::u16string xy = u"xy";
  std::string destination = "abcdef";
  EXPECT_EQ(quon::ConvertUtf16RangeToUtf8(xy.data(), xy.data() + 2, destination, 3), quon::sOk);
  EXPECT_EQ(destination, "abcxy");

  EXPECT_EQ(quon::ConvertUtf16RangeToUtf8(xy.data(), xy.data(), destination, 2), quon::sOk);
  EXPECT_EQ(destination, "ab");

  const std::u16string smile = u"\xD83D\xDE00";
  EXPECT_EQ(quon::ConvertUtf16RangeToUtf8(smile.data(), smile.data() + 2, destination, 4), quon::sOk);
  EXPECT_EQ(destination, std::string("ab\0\0\xF0\x9F\x98\x80", 8));
}

TEST(WideConversion, PassesSurrogatesAndRefusesBeyondUnicode) {
  EXPECT_EQ(Units(quon::ConvertWideToUtf16(std::wstring{wchar_t(0xD800)})), u"\xD800");
  EXPECT_EQ(Units(quon::ConvertWideToUtf16(L"a\U0001F600")), u"a\xD83D\xDE00");
  EXPECT_EQ(Units(quon::ConvertWideToUtf16(std::wstring{wchar_t(0x10FFFF)})), u"\xDBFF\xDFFF");
  EXPECT_THROW(quon::ConvertWideToUtf16(std::wstring{L'a', wchar_t(0x110000)}), std::bad_cast);
  EXPECT_THROW(quon::ConvertWideToUtf16(std::wstring{wchar_t(-1)}), std::bad_cast);
}

TEST(UnitCopies, WriteAtGrowsWithZerosCutsAndCopies) {
  const std::u16string xy = u"xy";
  string16_t destination(u"abcdef");
  EXPECT_EQ(quon::WriteUtf16At(xy.data(), xy.data() + 2, destination, 2), quon::sOk);
  EXPECT_EQ(Units(destination), u"abxy");
  EXPECT_EQ(quon::WriteUtf16At(xy.data(), xy.data() + 2, destination, 6), quon::sOk);
  EXPECT_EQ(Units(destination), std::u16string(u"abxy\0\0xy", 8));
  EXPECT_EQ(quon::WriteUtf16At(xy.data(), xy.data(), destination, 1), quon::sOk);
  EXPECT_EQ(Units(destination), u"a");
  EXPECT_EQ(destination.data()[1], u'\0');

  const std::u16string text(u"with\0zero", 9);
  const string16_t copy = quon::CopyToString16(text.data(), text.size());
  EXPECT_EQ(Units(copy), text);
  EXPECT_EQ(copy.get_allocator().Get(), nullptr);
  EXPECT_EQ(quon::ToStdString("a\0b", 3), std::string("a\0b", 3));
}

TEST(UnitCopies, GrowthFailureReportsOutOfMemoryAndKeepsDestination) {
  test_support::CountingAllocator allocator;
  {
    string16_t destination(u"old", quon::abi_v1_allocator(&allocator));
    allocator.FailAlways();
    const std::u16string longer = u"more than seven units";
    EXPECT_EQ(quon::WriteUtf16At(longer.data(), longer.data() + longer.size(), destination, 0),
              quon::errOutOfMemory);
    EXPECT_EQ(Units(destination), u"old");
    EXPECT_EQ(quon::DecodeUtf8ToUtf16("more than seven bytes", 21, destination), quon::errOutOfMemory);
    EXPECT_EQ(Units(destination), u"old");
  }
  EXPECT_EQ(allocator.LiveBlocks(), 0);
}

TEST(StrictUtf8, DecodesWellFormedSequences) {
  struct Case {
    std::string bytes;
    std::u16string units;
  };
  const std::vector<Case> cases = {
      {"a/b", u"a/b"},
      {std::string("\0", 1), std::u16string(u"\0", 1)},
      {"\xC2\x80", u"\u0080"},
      {"\xC3\xA9", u"\u00E9"},
      {"\xE0\xA0\x80", u"\u0800"},
      {"\xEF\xBF\xBF", u"\uFFFF"},
      {"\xF0\x90\x80\x80", u"\xD800\xDC00"},
      {"\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
  };
  for (const Case& c : cases) {
    string16_t destination(u"previous contents, longer");
    ASSERT_EQ(quon::DecodeUtf8ToUtf16(c.bytes.data(), c.bytes.size(), destination), quon::sOk);
    EXPECT_EQ(Units(destination), c.units);
    EXPECT_EQ(destination.data()[destination.size()], u'\0');
  }
  string16_t destination(u"x");
  EXPECT_EQ(quon::DecodeUtf8ToUtf16("", 0, destination), quon::sOk);
  EXPECT_TRUE(destination.empty());
}

TEST(StrictUtf8, RejectsMalformedAndOverlongUtf8) {
  const std::vector<std::string> refused = {
      "\x80",                  // continuation without lead
      "\xC3\x41",              // second byte not a continuation
      "\xE2\x82",              // three-byte form cut short
      "\xE0\x80",              // ends inside a sequence
      "\xF0\x9F\x98\x41",      // last byte not a continuation
      "\xC0\x80",              // overlong U+0000
      "\xC0\xAF",              // overlong "/"
      "\xC0\xAE\xC0\xAE",      // overlong ".."
      "\xE0\x80\xAF",          // overlong "/" in three bytes
      "\xF0\x80\x80\xAF",      // overlong "/" in four bytes
      "\xF0\x8F\xBF\xBF",      // overlong U+FFFF
      "\xED\xA0\x80",          // surrogate D800
      "\xED\xBF\xBF",          // surrogate DFFF
      "\xF4\x90\x80\x80",      // 0x110000
      "\xF7\xBF\xBF\xBF",      // far beyond Unicode
      "\xF8\x88\x80\x80\x80",  // five-byte lead
      "\xFF",
  };
  for (const std::string& bytes : refused) {
    string16_t destination(u"unchanged");
    const std::string input = "ok" + bytes;
    EXPECT_EQ(quon::DecodeUtf8ToUtf16(input.data(), input.size(), destination), quon::errInvalidArgument)
        << testing::PrintToString(bytes);
    EXPECT_EQ(Units(destination), u"unchanged");
  }
}

}  // namespace
