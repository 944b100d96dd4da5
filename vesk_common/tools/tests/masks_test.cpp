#include "vesk_common/tools/masks.h"

#include <gtest/gtest.h>

#include "vesk_common/tools/message_helpers.h"
#include "vesk_common/tools/write_dump.h"

#include <csignal>

namespace {

using vesk::tools::MatchMask;

struct MaskCase {
  const char* mask;
  const char* name;
  unsigned options;
  int expected;
};

TEST(MatchMask, FollowsTheGlobRulesOfEachOption) {
  const MaskCase cases[] = {
      {"*.log", "a.log", 0, 0},
      {"a?c", "abc", 0, 0},
      {"a\\*", "a*", 0, 0},
      {"a\\*", "ab", 0, 1},
      {"a\\*", "a*", vesk::tools::maskNoEscape, 1},
      {"a\\", "a\\", 0, 0},
      {"*", "a/b", vesk::tools::maskPathName, 1},
      {"*", "a/b", 0, 0},
      {"*/b", "a/b", vesk::tools::maskPathName, 0},
      {"a?b", "a/b", vesk::tools::maskPathName, 1},
      {"*", ".x", vesk::tools::maskLeadingPeriod, 1},
      {"?x", ".x", vesk::tools::maskLeadingPeriod, 1},
      {".*", ".x", vesk::tools::maskLeadingPeriod, 0},
      {"a/*", "a/.x", vesk::tools::maskPathName | vesk::tools::maskLeadingPeriod, 1},
      {"[ab]", "a", 0, 1},
      {"[ab]", "[ab]", 0, 0},
      {"*b*c", "xxbyyc", 0, 0},
      {"*b*c", "xxbyy", 0, 1},
      {"", "", 0, 0},
      {"*", "", 0, 0},
      {"*x", "", 0, 1},
  };
  for (const MaskCase& c : cases) {
    EXPECT_EQ(MatchMask(c.mask, c.name, c.options), c.expected)
        << c.mask << " / " << c.name << " / " << c.options;
  }
}

TEST(MatchesAnyMask, StopsAtTheFirstMatchAndFailsOnNone) {
  vesk::tools::MaskNames names;
  EXPECT_EQ(vesk::tools::MatchesAnyMask(string8_t("*.log"), names), quon::eFail);
  names.push_back(string8_t("/var/x.txt"));
  names.push_back(string8_t("/var/x.log"));
  EXPECT_EQ(vesk::tools::MatchesAnyMask(string8_t("*.log"), names), quon::sOk);
  EXPECT_EQ(vesk::tools::MatchesAnyMask(string8_t("*.bin"), names), quon::eFail);
  EXPECT_EQ(vesk::tools::MatchesAnyMaskAbsolute(string8_t("tmp/*"), string8_t("/tmp/x")), quon::sOk);
  EXPECT_EQ(vesk::tools::MatchesAnyMask(string8_t("tmp/*"), string8_t("/tmp/x")), quon::eFail);
  EXPECT_TRUE(vesk::tools::IsValidMask("[["));
}

TEST(GuidToString, WritesStoredBytesAsLowerCaseGroups) {
  quon::guid_t ascending;
  for (std::size_t i = 0; i < 16; ++i) ascending.bytes[i] = static_cast<std::uint8_t>(i);
  EXPECT_TRUE(vesk::GuidToString(ascending) ==
              quon::types::string16_t(u"00010203-0405-0607-0809-0a0b0c0d0e0f"));
  quon::guid_t full;
  full.bytes.fill(0xff);
  EXPECT_TRUE(vesk::GuidToString(full) == quon::types::string16_t(u"ffffffff-ffff-ffff-ffff-ffffffffffff"));
}

TEST(MdrBlobStatusMessage, NamesEachStateAndNothingElse) {
  const std::pair<std::uint32_t, vesk::Msg> cases[] = {{0, 212}, {1, 753}, {2, 704},
                                                       {3, 617}, {4, 0},   {99, 0}};
  for (const auto& [state, id] : cases) {
    const vesk::TrMessage message = vesk::MdrBlobStatusMessage(state);
    EXPECT_EQ(message.id, id) << state;
    EXPECT_TRUE(message.arguments.empty());
  }
}

TEST(WriteDumpAndDie, DiesBySegmentationFault) {
  EXPECT_EXIT(vesk::tools::WriteDumpAndDie(nullptr), testing::KilledBySignal(SIGSEGV), "");
}

}  // namespace
