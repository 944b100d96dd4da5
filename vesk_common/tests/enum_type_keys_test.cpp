// Checks the type key map and the numeric setting names as wholes and their exact lookups.
#include "vesk_common/types/enum_type_keys.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>

#include "vesk_common/types/enum_name_registry.h"

namespace vesk::types {
namespace {

// Checks the two name sets that decide how a setting's text is converted: type keys, which lead to
// a table index, and numeric settings, which have no table. A name in both would be ambiguous, so
// the sets must not overlap. Lookups in both compare whole names with exact case.
TEST(EnumTypeKeys, HoldTheirKeysOnceAndApartFromTheNumericSettings) {
  EXPECT_EQ(EnumTypeKeyMap().size(), 151u);
  EXPECT_EQ(NumericSettingNames().size(), 11u);
  for (const std::string& name : NumericSettingNames()) {
    EXPECT_FALSE(FindTypeKey(name)) << name;
    EXPECT_TRUE(IsNumericSettingName(name)) << name;
  }
  EXPECT_TRUE(IsNumericSettingName("TimeLimit"));
  EXPECT_FALSE(IsNumericSettingName("timelimit"));
}

TEST(EnumTypeKeys, ShareTablesAsTheSettingsDo) {
  std::map<std::uint32_t, int> keysPerTable;
  for (const auto& [key, table] : EnumTypeKeyMap()) {
    ++keysPerTable[table];
    // The index must be in range before it is used on the next line.
    ASSERT_LT(table, kEnumNameTableCount) << key;
    EXPECT_GT(EnumNameTables()[table].size(), 0u) << key;
  }
  // These counts add up to 99 of the 151 keys. The other 52 keys must each have a table to
  // themselves.
  const std::map<std::uint32_t, int> shared = {{0, 64}, {39, 13}, {41, 4}, {1, 3},  {26, 3}, {3, 2},
                                               {6, 2},  {36, 2},  {43, 2}, {50, 2}, {56, 2}};
  for (const auto& [table, count] : keysPerTable) {
    const auto found = shared.find(table);
    EXPECT_EQ(count, found != shared.end() ? found->second : 1) << "table " << table;
  }
  // No key leads to these tables. Number 23 is the empty one, but 12 has rows and still has no
  // key.
  for (const std::uint32_t unnamed : {9u, 12u, 19u, 23u, 25u, 51u, 66u}) {
    EXPECT_EQ(keysPerTable.count(unnamed), 0u) << "table " << unnamed;
  }
}

TEST(EnumTypeKeys, KeepTheFirstTableOfARepeatedKey) { EXPECT_EQ(FindTypeKey("Access"), 44u); }

TEST(EnumTypeKeys, MatchWholeKeysExactly) {
  EXPECT_EQ(FindTypeKey("TraceLevel"), 13u);
  EXPECT_EQ(FindTypeKey("EventType"), 11u);
  EXPECT_EQ(FindTypeKey("nodisplay_OrvakCASTask"), 0u);
  // EventName finds nothing, although EventType is a key.
  for (const char* miss :
       {"tracelevel", "General.TraceLevel", " TraceLevel", "TraceLevel ", "EventName", ""}) {
    EXPECT_FALSE(FindTypeKey(miss)) << miss;
  }
}

}  // namespace
}  // namespace vesk::types
