// Directive numbers too large for boost::format are found wherever its parser would read them.
#include "localization/directive_numbers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "localization/message_catalogue.h"

namespace {

using vesk::localization::OversizedDirective;

TEST(DirectiveNumbersTest, FindsEveryNumberTheParserReads) {
  const struct {
    const char* text;
    const char* directive;
  } cases[] = {
      {"%1000000000000$s", "%1000000000000"},
      {"a %1$s b %10000$s", "%10000"},
      {"%1$10000s", "%1$10000"},
      {"%.10000s", "%.10000"},
      {"%-010000d", "%-010000"},
      {"%10000%", "%10000"},
      {"%|10000$s|", "%|10000"},
      {"%10000", "%10000"},
      // "%1%" ends its directive, so the next '%' starts one rather than escaping a percent sign
      {"%1%%99999$s", "%99999"},
      {"%s%99999s", "%99999"},
      {"%q%99999$s", "%99999"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OversizedDirective(c.text), std::optional<std::string>(c.directive)) << c.text;
}

TEST(DirectiveNumbersTest, LeavesNumbersOutsideDirectivesAndSmallOnes) {
  for (const char* text :
       {"%1$s%% of Storage is filled", "%9999$s", "%1$9999.9999s", "%%99999", "100%% 123456", "%I64d 123456",
        "%5t 99999", "%Tx99999", "%|1$s|99999", "%1% 99999", "", "%"})
    EXPECT_EQ(OversizedDirective(text), std::nullopt) << text;
}

TEST(DirectiveNumbersTest, EveryBuiltInTextPasses) {
  for (const vesk::localization::BuiltinMessage& message : vesk::localization::BuiltinMessages())
    EXPECT_EQ(OversizedDirective(message.text), std::nullopt) << message.name;
}

}  // namespace
