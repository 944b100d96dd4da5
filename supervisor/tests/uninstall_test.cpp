// Tests of the uninstall command's helpers: counting the rules of a firewall chain listing and the
// name of the saved launcher log.
#include <gtest/gtest.h>

#include <string>

#include "supervisor/uninstall_command.h"

namespace vesk::supervisor {
namespace {

TEST(CountChainRulesTest, CountsLinesThatStartWithARuleNumber) {
  const std::string listing =
      "Chain velt_bypass (2 references)\n"
      "num  target     prot opt source               destination\n"
      "1    ACCEPT     all  --  anywhere             anywhere\n"
      "2    RETURN     all  --  anywhere             anywhere\n";
  EXPECT_EQ(CountChainRules(listing), 2u);
}

TEST(CountChainRulesTest, SkipsHeadersIndentedAndBlankFreeLines) {
  struct Case {
    const char* listing;
    unsigned expected;
  } cases[] = {
      {"", 0},
      {"Chain velt_bypass (0 references)\nnum  target     prot opt source  destination\n", 0},
      {"12\n", 0},
      {" 3 indented\n", 0},
      {"4x not a number\n", 0},
      {"+4 signed\n-5 signed\n", 2},
      {"+ sign alone\n", 0},
      {"7 last line without end", 1},
  };
  for (const auto& c : cases) EXPECT_EQ(CountChainRules(c.listing), c.expected) << c.listing;
}

TEST(SavedLogNameTest, PutsTheTimeBetweenStemAndExtension) {
  EXPECT_EQ(SavedLogName("/var/log/quillmark/velt/velt_launcher.log", 1700000000),
            "velt_launcher_1700000000.log");
  EXPECT_EQ(SavedLogName("/var/log/launcher", 5), "launcher_5");
  EXPECT_EQ(SavedLogName("/var/log/a.b.log", 5), "a.b_5.log");
}

}  // namespace
}  // namespace vesk::supervisor
