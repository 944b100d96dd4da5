// The growing work buffer of the account lookups.
#include "vesk_common/tools/account_lookup.h"

#include <grp.h>

#include <vector>

#include <gtest/gtest.h>

namespace {

using vesk::tools::LookUpAccount;

// A lookup whose entry needs `needed` bytes of work buffer, as getgrnam_r of a large group does.
struct SizedLookup {
  std::size_t needed;
  std::vector<std::size_t>* sizes;
  int operator()(group* entry, char*, std::size_t size, group** found) const {
    sizes->push_back(size);
    *found = nullptr;
    if (size < needed) return ERANGE;
    *found = entry;
    return 0;
  }
};

TEST(AccountLookup, RetriesWithADoubledBufferWhileTheEntryDoesNotFit) {
  std::vector<std::size_t> sizes;
  int used = 0;
  const auto outcome = LookUpAccount<group>(SizedLookup{50000, &sizes}, [&](const group&) { ++used; });
  EXPECT_TRUE(outcome.found);
  EXPECT_EQ(outcome.error, 0);
  EXPECT_EQ(sizes, (std::vector<std::size_t>{16384, 32768, 65536}));
  EXPECT_EQ(used, 1);
}

TEST(AccountLookup, GivesUpAtTheLargestBufferAndReportsTheError) {
  std::vector<std::size_t> sizes;
  const auto outcome = LookUpAccount<group>(SizedLookup{~std::size_t{0}, &sizes}, [](const group&) {});
  EXPECT_FALSE(outcome.found);
  EXPECT_EQ(outcome.error, ERANGE);
  EXPECT_EQ(sizes.back(), vesk::tools::kAccountBufferLast);
}

}  // namespace
