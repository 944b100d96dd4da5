// Filter conditions against event value texts: each operator, numeric against byte ordering, patterns,
// element lists, and the operator and value failures.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "vesk_common/tools/event_filter_conditions.h"

namespace vesk::tools {
namespace {

namespace kind = quon::variant_kind;
using quon::Variant;

// Checks single filter conditions, each an operator and a value held against the text of an event
// field. Condition builds them, and ExpectCases runs tables of operator, event text, condition
// value and expected outcome through MatchFilterCondition. The field name is a fixed filler, since
// the event's text is handed over directly. Later tests leave the tables to use values that are
// not text, and values or operators that cannot be converted.
QueryCondition Condition(const char16_t* operation, Variant value) {
  QueryCondition condition;
  condition.fieldName = quon::types::string16_t(u"Field");
  condition.operation = quon::types::string16_t(operation);
  condition.value = std::move(value);
  return condition;
}

// Wraps plain text as an 8-bit string value, the form the case tables use.
QueryCondition Condition(const char16_t* operation, const char* right) {
  return Condition(operation, Variant::Make<kind::String8>(quon::types::string8_t(right)));
}

// `left` is the event's text and `right` the condition's value, so {u">", "10", "9"} asks whether
// the event's 10 is greater than 9.
struct Case {
  const char16_t* operation;
  const char* left;
  const char* right;
  bool holds;
};

void ExpectCases(const Case* begin, const Case* end) {
  for (const Case* c = begin; c != end; ++c) {
    // The failure message gives the case's index in its table instead of the operator, which is
    // UTF-16 text.
    EXPECT_EQ(MatchFilterCondition(Condition(c->operation, c->right), c->left), c->holds)
        << "'" << c->left << "' op#" << (c - begin) << " '" << c->right << "'";
  }
}

TEST(MatchFilterCondition, ComparesNumbersNumericallyAndOtherTextsByBytes) {
  // Equality is about the text, ordering about numbers when both sides are numbers. So "010"
  // against "10" fails both >= and <=: neither number is greater and the texts differ. "10"
  // against "9a" falls back to bytes, as does 18446744073709551616, which does not fit 64 bits:
  // '1' sorts before '9'. "-1" ranks above "5", as an unsigned reading that wraps would have it.
  // Bytes compare unsigned, so 0xC3 is above 'z'.
  const Case cases[] = {
      {u"==", "abc", "abc", true},
      {u"==", "010", "10", false},
      {u"==", "ab", "abc", false},
      {u"!=", "010", "10", true},
      {u"!=", "abc", "abc", false},
      {u"!=", "ab", "abc", true},
      {u">", "10", "9", true},
      {u">", "b", "a9", true},
      {u">", "10", "9a", false},
      {u">", "-1", "5", true},
      {u">", "+7", "6", true},
      {u">", "5", "5", false},
      {u">=", "010", "10", false},
      {u"<=", "010", "10", false},
      {u">=", "abc", "abc", true},
      {u">=", "10", "9", true},
      {u"<=", "9", "10", true},
      {u"<", "", "0", true},
      {u"<", "9", "10", true},
      {u"<", "ab", "abc", true},
      {u"<", "abc", "ab", false},
      {u">", "\xC3\xA9", "z", true},
      {u">", "18446744073709551616", "9", false},
      {u"<", " 1", "2", true},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(MatchFilterCondition, LikeTreatsOnlyOuterPercentSignsAsWildcards) {
  // One percent sign at each end is a wildcard and the rest is literal: "%%b" asks for texts
  // ending in "%b", and "a%c" matches only itself. "ab" against "%abc" covers a text shorter than
  // the required ending. Unlike the operator's name, the pattern is case-sensitive.
  const Case cases[] = {
      {u"like", "", "", true},          {u"like", "a", "", false},         {u"like", "", "%", true},
      {u"like", "anything", "%", true}, {u"like", "a", "a", true},         {u"like", "ab", "a", false},
      {u"like", "", "%%", true},        {u"like", "xabcx", "%abc%", true}, {u"like", "xabx", "%abc%", false},
      {u"like", "xxabc", "%abc", true}, {u"like", "ab", "%abc", false},    {u"like", "abcx", "%abc", false},
      {u"like", "abcxx", "abc%", true}, {u"like", "xabc", "abc%", false},  {u"like", "a%c", "a%c", true},
      {u"like", "abc", "a%c", false},   {u"like", "ABC", "abc", false},    {u"like", "a%b", "%%b", true},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(MatchFilterCondition, ContainsLooksForAWholeColonSeparatedElement) {
  // An empty element counts when the list has one: "a::b" has it in the middle, "a:" at the end,
  // and "" is a list of one empty element. "a:b" is never found, since an element cannot hold the
  // separator.
  const Case cases[] = {
      {u"contains", "a:b:c", "b", true}, {u"contains", "a:b:c", "a", true},
      {u"contains", "a:b:c", "c", true}, {u"contains", "a:bc", "b", false},
      {u"contains", "a::b", "", true},   {u"contains", "a:b", "", false},
      {u"contains", "", "", true},       {u"contains", "", "a", false},
      {u"contains", "a:", "", true},     {u"contains", "a:b", "a:b", false},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(MatchFilterCondition, OperatorNamesIgnoreCaseAndUnknownOnesNeverHold) {
  // An unknown operator is false even for equal texts, and no error is raised. Names are not
  // trimmed, so " ==" is unknown too.
  const Case cases[] = {
      {u"LIKE", "abc", "a%", true}, {u"Contains", "a:b", "b", true}, {u"like", "abc", "a%", true},
      {u"=", "a", "a", false},      {u"eq", "a", "a", false},        {u"", "", "", false},
      {u" ==", "a", "a", false},
  };
  ExpectCases(std::begin(cases), std::end(cases));
}

TEST(MatchFilterCondition, ComparesTheTextOfNonTextValues) {
  // The value is turned into text first and then follows the rules for texts: 9 becomes "9", and
  // 10 > 9 is decided as numbers. A true Bool has to be written as "Yes" to match.
  EXPECT_TRUE(MatchFilterCondition(Condition(u">", Variant::Make<kind::UInt32>(9)), "10"));
  EXPECT_TRUE(MatchFilterCondition(Condition(u"==", Variant::Make<kind::Int32>(-5)), "-5"));
  EXPECT_TRUE(MatchFilterCondition(Condition(u"==", Variant::Make<kind::Bool>(true)), "Yes"));
  EXPECT_TRUE(MatchFilterCondition(
      Condition(u"like", Variant::Make<kind::String16>(quon::types::string16_t(u"%.exe"))), "a.exe"));
}

TEST(MatchFilterCondition, PassesConversionFailuresOn) {
  // A 16-byte value has no text form, so the exception of the conversion must reach the caller
  // instead of counting as no match.
  const Variant unprintable = Variant::Make<kind::Oword>({});
  try {
    MatchFilterCondition(Condition(u"==", unprintable), "a");
    ADD_FAILURE() << "an unprintable value was compared";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Unknown type in VariantToString");
  }
  // The value is only converted for an operator that exists.
  EXPECT_FALSE(MatchFilterCondition(Condition(u"~", unprintable), "a"));

  // Half a surrogate pair cannot be converted, so the operator's name fails before it can be
  // compared with the known ones. The array needs its own closing zero.
  const char16_t loneSurrogate[] = {u'=', 0xD800, u'=', 0};
  EXPECT_THROW(MatchFilterCondition(Condition(loneSurrogate, "a"), "a"), std::bad_cast);
}

}  // namespace
}  // namespace vesk::tools
