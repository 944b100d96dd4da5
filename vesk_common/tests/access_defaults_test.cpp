// The device-control defaults and the firewall zone names that new settings and firewall
// commands read.
#include "vesk_common/types/access_defaults.h"

#include <gtest/gtest.h>

#include "vesk_common/types/zone_names.h"

namespace vesk {
namespace {

// Pins the shared default schedule and access rule, then proves that they are independent of the
// copies tasks make. The rule refers to its schedule by key text, so the two constants must change
// together. The zone names are compared as exact texts.
TEST(DefaultAccessSchedules, HoldOneAllHoursScheduleWithoutSpareRoom) {
  ASSERT_EQ(DefaultAccessSchedules.size(), 1u);
  EXPECT_EQ(DefaultAccessSchedules.capacity(), 1u);
  EXPECT_EQ(DefaultAccessSchedules.get_allocator().Get(), nullptr);
  const AccessSchedule& schedule = DefaultAccessSchedules[0];
  EXPECT_EQ(schedule.ScheduleKey, u"Default");
  EXPECT_EQ(schedule.ScheduleText, u"All");
  ASSERT_EQ(schedule.DayHourMasks.size(), 7u);
  EXPECT_EQ(schedule.DayHourMasks.capacity(), 7u);
  for (const std::uint32_t mask : schedule.DayHourMasks) {
    // 16777215 is 0x00FFFFFF, so the low 24 bits are set in each of the seven masks.
    EXPECT_EQ(mask, 16777215u);
  }
}

TEST(DefaultPrincipalAccessRules, GiveEveryoneOneEntryUnderTheDefaultSchedule) {
  ASSERT_EQ(DefaultPrincipalAccessRules.size(), 1u);
  EXPECT_EQ(DefaultPrincipalAccessRules.capacity(), 1u);
  const PrincipalAccessRule& rule = DefaultPrincipalAccessRules[0];
  EXPECT_EQ(rule.Principal, u"\\Everyone");
  // The backslash is escaped in the literal and counts once: one backslash and eight letters make
  // nine units.
  EXPECT_EQ(rule.Principal.size(), 9u);
  ASSERT_EQ(rule.Entries.size(), 1u);
  EXPECT_EQ(rule.Entries.capacity(), 1u);
  EXPECT_TRUE(rule.Entries[0].EntryFlag);
  // Compared with the schedule's own key and not a literal, so renaming only one side fails.
  EXPECT_EQ(rule.Entries[0].ScheduleKey, DefaultAccessSchedules[0].ScheduleKey);
  EXPECT_EQ(rule.Entries[0].EntryValue, 1u);
}

// The copies are changed at the nested levels as well, in a mask and in an entry list. A copy that
// shared its inner lists would show those changes in the constants.
TEST(DefaultAccessSchedules, StayUnchangedWhenATaskChangesItsCopy) {
  quon::types::vector_t<AccessSchedule> schedules = DefaultAccessSchedules;
  schedules[0].ScheduleKey = u"Night";
  schedules[0].DayHourMasks[3] = 0;
  quon::types::vector_t<PrincipalAccessRule> rules = DefaultPrincipalAccessRules;
  rules[0].Entries[0].ScheduleKey = u"Night";
  rules[0].Entries.push_back(ScheduledAccessEntry{false, u"Other", 2});

  EXPECT_EQ(DefaultAccessSchedules[0].ScheduleKey, u"Default");
  EXPECT_EQ(DefaultAccessSchedules[0].DayHourMasks[3], 0x00FFFFFFu);
  EXPECT_EQ(DefaultPrincipalAccessRules[0].Entries.size(), 1u);
  EXPECT_EQ(DefaultPrincipalAccessRules[0].Entries[0].ScheduleKey, u"Default");
}

TEST(ZoneNames, AreExactTexts) {
  EXPECT_EQ(ZoneNameAny, u"Any");
  EXPECT_EQ(ZoneNameTrusted, u"Trusted");
  EXPECT_EQ(ZoneNameLocal, u"Local");
  EXPECT_EQ(ZoneNamePublic, u"Public");
}

}  // namespace
}  // namespace vesk
