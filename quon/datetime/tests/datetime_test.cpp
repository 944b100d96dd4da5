// Conversions of framework time against the C library's calendar, under fixed time zones.
#include "quon/datetime/datetime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "quon/datetime/tests/zone_fixture.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"

namespace quon::datetime {
namespace {

using testing::Calendar;
using testing::kCentralEuropeZone;
using testing::kThreeHoursEastZone;
using testing::Narrow;
using testing::ZoneTest;

constexpr std::int64_t kSecond = kTicksPerSecond;

// Asserts that `call` throws the conversion error raised at `line` with exactly `message`.
void ExpectTimeError(const std::function<void()>& call, std::int32_t line, const std::string& message) {
  try {
    call();
    ADD_FAILURE() << "no exception, expected: " << message;
  } catch (const TimeSystemError& error) {
    EXPECT_EQ(error.Code(), errInvalidArgument);
    EXPECT_STREQ(error.SourceFile(), "include/quon/system/datetime/posix/datetime");
    EXPECT_EQ(error.Line(), line);
    EXPECT_EQ(Narrow(error.Message()), message);
  }
}

struct tm UtcFields(std::int64_t posixTicks) {
  struct tm time {};
  ToUtcBrokenDownTime(posixTicks, time);
  return time;
}

using DatetimeTest = ZoneTest;

TEST(DatetimeValue, IsEightBytesAndAvailableUnqualified) {
  static_assert(sizeof(::datetime_t) == 8);
  EXPECT_LT(::datetime_t{1}, ::datetime_t{2});
  EXPECT_EQ(::datetime_t{5}, quon::datetime_t{5});
}

TEST(PosixTime, ShiftsByTheEpochOffsetDownToMinusOne) {
  const struct {
    std::int64_t value, ticks;
  } cases[] = {
      {0, -116444736000000000},
      {116444736000000000, 0},
      {-1, -116444736000000001},
      {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max() - kPosixEpochTicks},
  };
  for (const auto& c : cases) EXPECT_EQ(ToPosixTime(datetime_t{c.value}), c.ticks) << c.value;
}

TEST(PosixTime, RefusesValuesBelowMinusOneShowingThemUnsigned) {
  ExpectTimeError([] { ToPosixTime(datetime_t{-2}); }, 143,
                  "Invalid utc timestamp for posix platform 18446744073709551614");
  ExpectTimeError([] { ToPosixTime(datetime_t{std::numeric_limits<std::int64_t>::min()}); }, 143,
                  "Invalid utc timestamp for posix platform 9223372036854775808");
}

TEST(MakePosixTime, CombinesSecondsAndMicroseconds) {
  EXPECT_EQ(MakePosixTime(1, 5), 10'000'050);
  EXPECT_EQ(MakePosixTime(922337203685, 0), 922337203685 * kSecond);
  EXPECT_EQ(MakePosixTime(-11644473600, 0), -116444736000000000);
  EXPECT_EQ(MakePosixTime(0, 922337203685477580), 9223372036854775800);
}

TEST(MakePosixTime, RefusesEachPartOutOfRangeAndTimesBefore1601) {
  ExpectTimeError([] { MakePosixTime(922337203686, 0); }, 149, "Invalid timestamp: epoch 922337203686");
  ExpectTimeError([] { MakePosixTime(-922337203686, 0); }, 149,
                  "Invalid timestamp: epoch 18446743151372347930");
  ExpectTimeError([] { MakePosixTime(0, 922337203685477581); }, 152,
                  "Invalid timestamp: usec 922337203685477581");
  ExpectTimeError([] { MakePosixTime(-11644473600, -1); }, 155,
                  "Invalid utc timestamp for posix platform 18330299337709551606");
}

TEST(MakePosixTime, RefusesPartsWhoseSumDoesNotFit) {
  ExpectTimeError([] { MakePosixTime(922337203685, 922337203685477580); }, 152,
                  "Invalid timestamp: usec 922337203685477580");
}

TEST(UtcBrokenDownTime, MatchesTheCalendarAroundTheEpoch) {
  const struct {
    std::int64_t ticks;
    int year, month, day, hour, minute, second, wday, yday;
  } cases[] = {
      {0, 70, 0, 1, 0, 0, 0, 4, 0},
      {-1, 70, 0, 1, 0, 0, 0, 4, 0},  // the second rounds toward 1970
      {-kSecond, 69, 11, 31, 23, 59, 59, 3, 364},
      {-kPosixEpochTicks, -299, 0, 1, 0, 0, 0, 1, 0},
      {(951782400 + 86399) * kSecond, 100, 1, 29, 23, 59, 59, 2, 59},  // 2000-02-29
  };
  for (const auto& c : cases) {
    const struct tm time = UtcFields(c.ticks);
    EXPECT_EQ(time.tm_year, c.year) << c.ticks;
    EXPECT_EQ(time.tm_mon, c.month) << c.ticks;
    EXPECT_EQ(time.tm_mday, c.day) << c.ticks;
    EXPECT_EQ(time.tm_hour, c.hour) << c.ticks;
    EXPECT_EQ(time.tm_min, c.minute) << c.ticks;
    EXPECT_EQ(time.tm_sec, c.second) << c.ticks;
    EXPECT_EQ(time.tm_wday, c.wday) << c.ticks;
    EXPECT_EQ(time.tm_yday, c.yday) << c.ticks;
    EXPECT_EQ(time.tm_isdst, 0) << c.ticks;
  }
}

TEST(UtcBrokenDownTime, AgreesWithGmtimeFrom1601ToTheLastTick) {
  const std::int64_t first = -11644473600;
  const std::int64_t last = std::numeric_limits<std::int64_t>::max() / kSecond;
  // A step prime to the lengths of days, months and years reaches every kind of date.
  for (std::int64_t seconds = first; seconds <= last - 7'777'777; seconds += 7'777'777 * 13) {
    struct tm expected {};
    const std::time_t when = seconds;
    ASSERT_NE(gmtime_r(&when, &expected), nullptr);
    const struct tm actual = UtcFields(seconds * kSecond);
    ASSERT_EQ(actual.tm_year, expected.tm_year) << seconds;
    ASSERT_EQ(actual.tm_mon, expected.tm_mon) << seconds;
    ASSERT_EQ(actual.tm_mday, expected.tm_mday) << seconds;
    ASSERT_EQ(actual.tm_hour, expected.tm_hour) << seconds;
    ASSERT_EQ(actual.tm_min, expected.tm_min) << seconds;
    ASSERT_EQ(actual.tm_sec, expected.tm_sec) << seconds;
    ASSERT_EQ(actual.tm_wday, expected.tm_wday) << seconds;
    ASSERT_EQ(actual.tm_yday, expected.tm_yday) << seconds;
    ASSERT_EQ(CalendarToUtcSeconds(actual), seconds);
  }
}

TEST(UtcBrokenDownTime, LeavesTheOtherFieldsAlone) {
  struct tm time {};
  time.tm_gmtoff = 1234;
  ToUtcBrokenDownTime(0, time);
  EXPECT_EQ(time.tm_gmtoff, 1234);
}

TEST(UtcBrokenDownTime, RefusesYearsBefore1601) {
  ExpectTimeError([] { UtcFields(-kPosixEpochTicks - kTicksPerDay); }, 104,
                  "Cannot represent time in broken down format 18330298473709551616");
  ExpectTimeError([] { UtcFields(std::numeric_limits<std::int64_t>::min()); }, 104,
                  "Cannot represent time in broken down format 9223372036854775808");
}

TEST(CalendarSeconds, LetsDaysAndMonthsRunIntoTheirNeighbours) {
  EXPECT_EQ(CalendarToUtcSeconds(Calendar(1970, 1, 1, 0, 0, 1)), 1);
  EXPECT_EQ(CalendarToUtcSeconds(Calendar(1970, 3, 0)), CalendarToUtcSeconds(Calendar(1970, 2, 28)));
  EXPECT_EQ(CalendarToUtcSeconds(Calendar(2023, 2, 31)), CalendarToUtcSeconds(Calendar(2023, 3, 3)));
  EXPECT_EQ(CalendarToUtcSeconds(Calendar(2023, 13, 1)), CalendarToUtcSeconds(Calendar(2024, 1, 1)));
  EXPECT_EQ(CalendarToUtcSeconds(Calendar(1601, 1, 1)), -11644473600);
}

TEST(CalendarSeconds, RefusesYearsBefore1601WithTheCalendarText) {
  ExpectTimeError([] { CalendarToUtcSeconds(Calendar(1600, 12, 31, 23, 59, 59)); }, 97,
                  "Cannot convert time to calendar representation 1600-12-31 23:59:59.000");
}

TEST_F(DatetimeTest, LocalBrokenDownTimeKeepsTheMillisecondSign) {
  broken_down_time_t time = ToLocalBrokenDownTime(-15'000'000);
  EXPECT_EQ(time.year, 1969);
  EXPECT_EQ(time.month, 11);
  EXPECT_EQ(time.day, 31);
  EXPECT_EQ(time.second, 59);
  EXPECT_EQ(time.millisecond, 65036);  // -500 in 16 bits
  EXPECT_EQ(time.day_of_week, 3);
  EXPECT_EQ(time.day_of_year, 364);

  time = ToLocalBrokenDownTime(12'345'678);
  EXPECT_EQ(time.second, 1);
  EXPECT_EQ(time.millisecond, 234);
}

TEST_F(DatetimeTest, LocalBrokenDownTimeFollowsDaylightSaving) {
  UseZone(kCentralEuropeZone);
  // 2024-07-01 12:00:00 UTC is 14:00 summer time; 2024-01-01 12:00:00 UTC is 13:00 winter time.
  broken_down_time_t time = ToLocalBrokenDownTime(1719835200 * kSecond);
  EXPECT_EQ(time.hour, 14);
  EXPECT_TRUE(time.is_dst);
  time = ToLocalBrokenDownTime(1704110400 * kSecond);
  EXPECT_EQ(time.hour, 13);
  EXPECT_FALSE(time.is_dst);
}

TEST_F(DatetimeTest, LocalOffsetIsTheZoneOffsetEastOfUtc) {
  EXPECT_EQ(GetLocalTimeOffset(1719835200 * kSecond), 0);
  UseZone(kThreeHoursEastZone);
  EXPECT_EQ(GetLocalTimeOffset(1719835200 * kSecond), 10800);
  UseZone(kCentralEuropeZone);
  EXPECT_EQ(GetLocalTimeOffset(1719835200 * kSecond), 7200);
  EXPECT_EQ(GetLocalTimeOffset(1704110400 * kSecond), 3600);
}

TEST_F(DatetimeTest, FromLocalSecondsRefusesTheReadingThatMktimeGivesAsMinusOne) {
  ExpectTimeError([] { FromLocalSeconds(-1); }, 73,
                  "Cannot convert time to calendar representation 1969-12-31 23:59:59.000");
  EXPECT_EQ(GetLocalTimeOffset(-kSecond), 0) << "the offset of an instant needs no mktime";
}

TEST_F(DatetimeTest, LocalSecondsAndBackAreInverse) {
  const std::int64_t instants[] = {0, 1719835200, 1704110400, -3000000000};
  for (const char* zone : {testing::kUtcZone, kThreeHoursEastZone, kCentralEuropeZone}) {
    UseZone(zone);
    for (std::int64_t seconds : instants) {
      const datetime_t value{seconds * kSecond + kPosixEpochTicks};
      const std::int64_t local = ToLocalSeconds(value);
      EXPECT_EQ(local, seconds + GetLocalTimeOffset(seconds * kSecond)) << zone << " " << seconds;
      EXPECT_EQ(FromLocalSeconds(local), value) << zone << " " << seconds;
    }
  }
}

TEST_F(DatetimeTest, FromLocalSecondsRefusesReadingsWithoutRoomFor1601) {
  ExpectTimeError([] { FromLocalSeconds(922337203685); }, 149, "Invalid timestamp: epoch 922337203685");
  ExpectTimeError([] { FromLocalSeconds(922337203686); }, 149, "Invalid timestamp: epoch 922337203686");
}

TEST(FormatTime, FormatsUpTo2047Characters) {
  const struct tm time = Calendar(2018, 5, 1, 15, 30, 0);
  EXPECT_EQ(FormatTime(time, ""), "");
  EXPECT_EQ(FormatTime(time, "%Y-%m-%d %H:%M:%S"), "2018-05-01 15:30:00");
  const std::string longest(2047, 'a');
  EXPECT_EQ(FormatTime(time, longest.c_str()), longest);
}

TEST(FormatTime, RefusesLongFormatsAndLongTexts) {
  const struct tm time = Calendar(2018, 5, 1, 15, 30, 0);
  const std::string tooLong(2048, 'a');
  std::string expanding;
  for (int i = 0; i < 300; ++i) expanding += "%F %T";  // 1500 characters become 5700
  for (const std::string& format : {tooLong, expanding}) {
    try {
      FormatTime(time, format.c_str());
      ADD_FAILURE() << format.size();
    } catch (const std::out_of_range& error) {
      EXPECT_STREQ(error.what(), "Format specification is too long");
    }
  }
}

TEST_F(DatetimeTest, LocalDatetimeTextsShowTheLocalWallClock) {
  UseZone(kCentralEuropeZone);
  const datetime_t summer{1719835200 * kSecond + kPosixEpochTicks};
  EXPECT_EQ(FormatLocalDatetime(summer, "%Y-%m-%d %H:%M:%S"), "2024-07-01 14:00:00");
  EXPECT_EQ(Narrow(LocalDatetimeText(summer)), "2024/Jul/01 14:00:00");
  ExpectTimeError([] { FormatLocalDatetime(datetime_t{-2}, "%F"); }, 143,
                  "Invalid utc timestamp for posix platform 18446744073709551614");
  ExpectTimeError([] { LocalDatetimeText(datetime_t{-5}); }, 143,
                  "Invalid utc timestamp for posix platform 18446744073709551611");
}

TEST(TimeTexts, PadTheFieldsToTwoDigits) {
  broken_down_time_t time;
  time.hour = 7;
  time.minute = 5;
  time.second = 9;
  EXPECT_EQ(TimeOfDayText(time), "07:05:09");

  const struct {
    std::int64_t seconds;
    const char* text;
  } cases[] = {{-1, "23:59:59"}, {86399, "23:59:59"}, {86400, "00:00:00"}, {3661, "01:01:01"}};
  for (const auto& c : cases) EXPECT_EQ(UtcTimeOfDayText(c.seconds), c.text) << c.seconds;
}

TEST(TimeTexts, UtcTimeOfDayRefusesSecondsOutOfRange) {
  ExpectTimeError([] { UtcTimeOfDayText(922337203686); }, 149, "Invalid timestamp: epoch 922337203686");
  ExpectTimeError([] { UtcTimeOfDayText(-11644473601); }, 155,
                  "Invalid utc timestamp for posix platform 18330299337699551616");
}

TEST(TimeTexts, UtcDateTimeNamesTheMonthAndLeavesTheYearUnpadded) {
  EXPECT_EQ(UtcDateTimeText(0), "1970/Jan/01 00:00:00");
  EXPECT_EQ(UtcDateTimeText(1525188600), "2018/May/01 15:30:00");
  EXPECT_EQ(UtcDateTimeText(-30610224001), "999/Dec/31 23:59:59");  // 1000-01-01 less 1 s
  EXPECT_EQ(UtcDateTimeText(std::numeric_limits<std::time_t>::max()), "");
}

TEST(NumberedText, AppendsTheValueUnsigned) {
  EXPECT_EQ(Narrow(MakeNumberedText(u"n=", 0)), "n=0");
  EXPECT_EQ(Narrow(MakeNumberedText(u"", 1234567890123)), "1234567890123");
  EXPECT_EQ(Narrow(MakeNumberedText(nullptr, static_cast<std::uint64_t>(-2))), "18446744073709551614");
}

TEST(CalendarText, PadsEveryFieldAndEndsInMilliseconds) {
  EXPECT_EQ(Narrow(CalendarText(u"", Calendar(2018, 5, 1, 15, 30, 0))), "2018-05-01 15:30:00.000");
  EXPECT_EQ(Narrow(CalendarText(nullptr, Calendar(5, 1, 2, 3, 4, 5))), "0005-01-02 03:04:05.000");
  EXPECT_EQ(Narrow(CalendarText(u"at ", Calendar(2024, 12, 31, 23, 59, 59))), "at 2024-12-31 23:59:59.000");
}

}  // namespace
}  // namespace quon::datetime
