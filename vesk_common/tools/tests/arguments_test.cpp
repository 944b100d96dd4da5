// Option values, key=value splitting and setting key components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vesk_common/tools/arguments.h"

namespace vesk::tools {
namespace {

// Checks the helpers that read a command line: fetching the word after an option, splitting
// key=value words, and taking the last part of a dotted setting name. GetNextArgValue moves the
// index on even when it refuses, and a refused call leaves the output strings as they were. The
// tables run the calls in a row, with fresh variables for each case.
TEST(GetNextArgValue, TakesTheNextWordUnlessItIsAnOptionOrMissing) {
  const char* argv[] = {"--file", "", "-", "-x", "--", "--file", "last"};
  const int argc = 7;
  struct Case {
    int index;
    bool taken;
    int indexAfter;
    const char* value;  // expected value when taken
  } cases[] = {
      {0, true, 1, ""},                                                      // an empty word is a value
      {1, true, 2, "-"},      {2, true, 3, "-x"},   {3, false, 4, nullptr},  // "--" is an option word
      {4, false, 5, nullptr}, {5, true, 6, "last"}, {6, false, 7, nullptr},  // past the last word
  };
  for (const Case& c : cases) {
    int index = c.index;
    std::string value = "untouched";
    EXPECT_EQ(GetNextArgValue(argc, argv, index, value), c.taken) << c.index;
    EXPECT_EQ(index, c.indexAfter) << c.index;
    EXPECT_EQ(value, c.taken ? c.value : "untouched") << c.index;
  }
}

TEST(SplitKeyValue, SplitsAtTheFirstEqualsAndTrimsBothSides) {
  // Only the first equals sign splits, so "a=b=c" keeps "b=c" as its value. Trimming covers space,
  // tab, carriage return, line feed, vertical tab and form feed, but leaves quotes alone. " =x"
  // passes with an empty key because its equals sign is not the first character.
  struct Case {
    const char* text;
    const char* key;
    const char* value;
  } cases[] = {
      {"a=b=c", "a", "b=c"},
      {" a = b ", "a", "b"},
      {"a=", "a", ""},
      {" =x", "", "x"},
      {"\tkey\r\n=\v value \f", "key", "value"},
      {"k= \"q\" ", "k", "\"q\""},
  };
  for (const Case& c : cases) {
    std::string key, value;
    SplitKeyValue(c.text, key, value);
    EXPECT_EQ(key, c.key) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(SplitKeyValue, RejectsWordsWithoutKeyValueFormKeepingTheWord) {
  // An equals sign in first place is refused, unlike the one after a space in " =x": the untrimmed
  // text decides.
  for (const char* text : {"=b", "ab", "", "="}) {
    std::string key = "k", value = "v";
    try {
      SplitKeyValue(text, key, value);
      ADD_FAILURE() << "accepted " << text;
    } catch (const InvalidKeyValueException& error) {
      EXPECT_STREQ(error.what(), text);
    }
    // The outputs may be written only once the word has been accepted.
    EXPECT_EQ(key, "k");
    EXPECT_EQ(value, "v");
  }
}

TEST(GetLastKeyComponent, GivesThePartAfterTheLastDot) {
  EXPECT_EQ(GetLastKeyComponent("root.General.TraceLevel"), "TraceLevel");
  EXPECT_EQ(GetLastKeyComponent("TraceLevel"), "TraceLevel");
  // A trailing dot leaves an empty last part; a name without dots is returned whole.
  EXPECT_EQ(GetLastKeyComponent("a.b."), "");
  EXPECT_EQ(GetLastKeyComponent(""), "");
}

}  // namespace
}  // namespace vesk::tools
