// Directives boost::format cannot take safely are found wherever its parser would read them.
#include "localization/unsafe_directives.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "localization/message_catalogue.h"

namespace {

using vesk::localization::FindUnsafeDirective;

// The directive found, followed by the reason; empty for a safe text.
std::string Unsafe(const char* text) {
  const auto found = FindUnsafeDirective(text);
  return found ? found->text + " (" + found->reason + ")" : "";
}

TEST(UnsafeDirectivesTest, FindsEveryNumberTheParserReadsAndPercentFills) {
  const char* const kNumber = " (a number above 9999)";
  const char* const kFill = " ('%' as its fill character)";
  const struct {
    const char* text;
    std::string found;
  } cases[] = {
      {"%1000000000000$s", std::string("%1000000000000") + kNumber},
      {"a %1$s b %10000$s", std::string("%10000") + kNumber},
      {"%1$10000s", std::string("%1$10000") + kNumber},
      {"%.10000s", std::string("%.10000") + kNumber},
      {"%-010000d", std::string("%-010000") + kNumber},
      {"%10000%", std::string("%10000") + kNumber},
      {"%|10000$s|", std::string("%|10000") + kNumber},
      {"%10000", std::string("%10000") + kNumber},
      // "%1%" ends its directive, so the next '%' starts one rather than escaping a percent sign
      {"%1%%99999$s", std::string("%99999") + kNumber},
      {"%s%99999s", std::string("%99999") + kNumber},
      {"%q%99999$s", std::string("%99999") + kNumber},
      // the parser's first pass takes "%%" after the 'T' for an escape, its second one more directive
      {"%1T%%1$'s", std::string("%1T%") + kFill},
      {"%T%", std::string("%T%") + kFill},
  };
  for (const auto& c : cases) EXPECT_EQ(Unsafe(c.text), c.found) << c.text;
}

TEST(UnsafeDirectivesTest, LeavesNumbersOutsideDirectivesSmallOnesAndOtherFills) {
  for (const char* text :
       {"%1$s%% of Storage is filled", "%9999$s", "%1$9999.9999s", "%%99999", "100%% 123456", "%I64d 123456",
        "%5t 99999", "%Tx99999", "%|1$s|99999", "%1% 99999", "", "%", "%T", "%%T%"})
    EXPECT_EQ(Unsafe(text), "") << text;
}

TEST(UnsafeDirectivesTest, EveryBuiltInTextIsSafe) {
  for (const vesk::localization::BuiltinMessage& message : vesk::localization::BuiltinMessages())
    EXPECT_EQ(Unsafe(message.text), "") << message.name;
}

}  // namespace
