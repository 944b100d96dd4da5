// Local time in the hours around daylight-saving changes: the offset and the wall-clock reading are
// those in force at the instant itself.
#include <gtest/gtest.h>

#include <cstdint>

#include "quon/datetime/datetime.h"
#include "quon/datetime/start_time.h"
#include "quon/datetime/tests/zone_fixture.h"
#include "quon/result/codes.h"

namespace quon::datetime {
namespace {

using testing::Calendar;
using testing::kCentralEuropeZone;
using testing::ZoneTest;

// The rules of America/New_York, written out so that no zone database is needed.
constexpr const char* kNewYorkZone = "EST5EDT,M3.2.0,M11.1.0";

constexpr std::int64_t kHour = 3600;

struct ZoneChange {
  const char* zone;
  std::int64_t instant;  // POSIX seconds of the change
  std::int64_t offsetBefore;
  std::int64_t offsetAfter;
};

std::int64_t Utc(int year, int month, int day, int hour) {
  return CalendarToUtcSeconds(Calendar(year, month, day, hour));
}

const ZoneChange kChanges2021[] = {
    {kNewYorkZone, Utc(2021, 3, 14, 7), -5 * kHour, -4 * kHour},
    {kNewYorkZone, Utc(2021, 11, 7, 6), -4 * kHour, -5 * kHour},
    {kCentralEuropeZone, Utc(2021, 3, 28, 1), 1 * kHour, 2 * kHour},
    {kCentralEuropeZone, Utc(2021, 10, 31, 1), 2 * kHour, 1 * kHour},
};

datetime_t Instant(std::int64_t posixSeconds) {
  return datetime_t{posixSeconds * kTicksPerSecond + kPosixEpochTicks};
}

using LocalTimeTest = ZoneTest;

TEST_F(LocalTimeTest, OffsetAndReadingAreThoseOfTheInstantAroundEachChange) {
  for (const ZoneChange& change : kChanges2021) {
    UseZone(change.zone);
    for (std::int64_t minutes = -4 * 60; minutes <= 4 * 60; minutes += 15) {
      const std::int64_t seconds = change.instant + minutes * 60;
      const std::int64_t offset = minutes < 0 ? change.offsetBefore : change.offsetAfter;
      EXPECT_EQ(GetLocalTimeOffset(seconds * kTicksPerSecond), offset) << change.zone << " " << seconds;
      EXPECT_EQ(ToLocalSeconds(Instant(seconds)), seconds + offset) << change.zone << " " << seconds;
    }
  }
}

TEST_F(LocalTimeTest, FromLocalSecondsFindsTheInstantOfEveryReadingThatOccursOnce) {
  for (const ZoneChange& change : kChanges2021) {
    UseZone(change.zone);
    const bool fallsBack = change.offsetAfter < change.offsetBefore;
    for (std::int64_t minutes = -4 * 60; minutes <= 4 * 60; minutes += 15) {
      // Falling back, the hour on each side of the change reads the same on the wall clock.
      if (fallsBack && minutes >= -60 && minutes < 60) continue;
      const std::int64_t seconds = change.instant + minutes * 60;
      EXPECT_EQ(FromLocalSeconds(ToLocalSeconds(Instant(seconds))), Instant(seconds))
          << change.zone << " " << seconds;
    }
  }
}

TEST_F(LocalTimeTest, ScheduleTimeInTheRepeatedHourKeepsItsReading) {
  const struct {
    const char* zone;
    const char16_t* text;
    struct tm reading;
  } cases[] = {
      {kNewYorkZone, u"2021/Nov/07 01:30:00;1", Calendar(2021, 11, 7, 1, 30)},
      {kNewYorkZone, u"2021/Nov/07 00:30:00;1", Calendar(2021, 11, 7, 0, 30)},
      {kCentralEuropeZone, u"2021/Oct/31 02:30:00;1", Calendar(2021, 10, 31, 2, 30)},
  };
  for (const auto& c : cases) {
    UseZone(c.zone);
    std::int64_t start = 0;
    std::uint32_t number = 0;
    vesk::ValidationMessages messages;
    ASSERT_EQ(ParseDatedStartTime(c.text, start, number, messages, StartTimeMessages{}), sOk) << c.zone;
    EXPECT_EQ(start, CalendarToUtcSeconds(c.reading)) << c.zone;
    EXPECT_EQ(number, 1u);
  }
}

}  // namespace
}  // namespace quon::datetime
