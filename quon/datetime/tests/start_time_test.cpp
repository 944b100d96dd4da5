// Start-time texts of schedules, read against a fixed clock.
#include "quon/datetime/start_time.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <string>
#include <typeinfo>
#include <vector>

#include "quon/datetime/tests/zone_fixture.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "quon/result/result_codes.h"

namespace quon::datetime {
namespace {

using testing::kCentralEuropeZone;
using testing::Narrow;
using testing::ZoneTest;

std::int64_t gNowSeconds = 0;

int FixedClock(clockid_t, struct timespec* now) {
  now->tv_sec = gNowSeconds;
  now->tv_nsec = 999'999'999;
  return 0;
}

int BrokenClock(clockid_t, struct timespec*) {
  errno = EINVAL;
  return -1;
}

std::int64_t UtcSeconds(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
  struct tm time = testing::Calendar(year, month, day, hour, minute, second);
  return timegm(&time);
}

// "id arg|arg" per message, for comparing whole lists at once.
std::vector<std::string> Describe(const vesk::ValidationMessages& messages) {
  std::vector<std::string> described;
  for (const vesk::TrMessage& message : messages) {
    std::string line = std::to_string(message.id);
    const char* separator = " ";
    for (const vesk::TrMessageArgument& argument : message.arguments) {
      line += separator;
      line += argument.text ? std::string(argument.text->c_str(), argument.text->size()) : "<none>";
      separator = "|";
    }
    described.push_back(line);
  }
  return described;
}

using Lines = std::vector<std::string>;

// The catalogue numbers the product gives, so the expected lines read as its messages do.
constexpr StartTimeMessages kIds{200, 28, 479, 584, 232, 417};

class StartTimeTest : public ZoneTest {
 protected:
  void Today(int year, int month, int day) { gNowSeconds = UtcSeconds(year, month, day, 10, 20, 30); }

  vesk::ValidationMessages messages;
  std::int64_t start = -7;
  std::uint32_t number = 7;
};

struct NumberCase {
  const char16_t* text;
  result_t result;
  std::uint32_t number;  // when accepted
  Lines messages;
};

TEST_F(StartTimeTest, PeriodFormReadsTheTimeAndAPeriodUpTo999) {
  Today(2024, 7, 5);
  const NumberCase cases[] = {
      {u"  15:30:00;4 \t", sOk, 4, {}},
      {u"15:30:00;4abc", sOk, 4, {}},
      {u"15:30:00; 999", sOk, 999, {}},
      {u"15:30:00;0", sOk, 0, {}},
      {u"15:30:00;1000", eFail, 0, {"584 period|0|999"}},
      {u"15:30:00;-1", eFail, 0, {"584 period|0|999"}},
      {u"15:30:60;4", eFail, 0, {"200 StartTime|15:30:60;4", "28 15:30:00;4"}},
      {u"25:00:00;4", eFail, 0, {"200 StartTime|25:00:00;4", "28 15:30:00;4"}},
      {u" 15:30:00 ", eFail, 0, {"479 ", "28 15:30:00;4"}},
      {u"15:30:00;", eFail, 0, {"479 ;", "28 15:30:00;4"}},
      {u"15:30:00 4", eFail, 0, {"479  4", "28 15:30:00;4"}},
  };
  for (const NumberCase& c : cases) {
    vesk::ValidationMessages found;
    EXPECT_EQ(ParsePeriodStartTime(c.text, start, number, found, kIds, &FixedClock), c.result)
        << Narrow(c.text);
    EXPECT_EQ(Describe(found), c.messages) << Narrow(c.text);
    if (c.result == sOk) {
      EXPECT_EQ(number, c.number) << Narrow(c.text);
      EXPECT_EQ(start, UtcSeconds(2024, 7, 5, 15, 30, 0)) << Narrow(c.text);
    }
  }
}

TEST_F(StartTimeTest, RefusalsAddToWhatTheListHeld) {
  vesk::AddMessageArgument(messages.emplace_back(1), string8_t("kept"));
  EXPECT_EQ(ParsePeriodStartTime(u"15:30", start, number, messages, kIds, &FixedClock), eFail);
  EXPECT_EQ(Describe(messages), (Lines{"1 kept", "200 StartTime|15:30", "28 15:30:00;4"}));
}

TEST_F(StartTimeTest, MonthDayFormTakesADayOfTheMonthBefore) {
  const struct {
    int year, month, day;  // today
    const char16_t* text;
    std::int64_t start;
  } cases[] = {
      {2024, 1, 15, u"15:40:00;4", UtcSeconds(2023, 12, 4, 15, 40, 0)},
      {2024, 7, 5, u"15:40:00;31", UtcSeconds(2024, 6, 30, 15, 40, 0) + 86400},  // 31 June runs on
      {2023, 3, 10, u"15:40:00;31", UtcSeconds(2023, 3, 3, 15, 40, 0)},
      {2024, 3, 10, u"15:40:00;31", UtcSeconds(2024, 3, 2, 15, 40, 0)},
      {2024, 3, 10, u"15:40:00;0", UtcSeconds(2024, 1, 31, 15, 40, 0)},
  };
  for (const auto& c : cases) {
    Today(c.year, c.month, c.day);
    vesk::ValidationMessages found;
    ASSERT_EQ(ParseMonthDayStartTime(c.text, start, number, found, kIds, &FixedClock), sOk) << Narrow(c.text);
    EXPECT_EQ(start, c.start) << c.year << "-" << c.month << " " << Narrow(c.text);
    EXPECT_TRUE(found.empty());
  }
}

TEST_F(StartTimeTest, MonthDayFormRefusesDaysPast31NamingTheNumberRead) {
  Today(2024, 7, 5);
  EXPECT_EQ(ParseMonthDayStartTime(u"15:40:00;32", start, number, messages, kIds, &FixedClock), eFail);
  EXPECT_EQ(ParseMonthDayStartTime(u"15:40:00;-1", start, number, messages, kIds, &FixedClock), eFail);
  EXPECT_EQ(ParseMonthDayStartTime(u"15:40:00", start, number, messages, kIds, &FixedClock), eFail);
  EXPECT_EQ(Describe(messages), (Lines{"232 32|period", "232 4294967295|period", "479 ", "28 15:40:00;4"}));
}

TEST_F(StartTimeTest, WeekDayFormGoesBackToTheLastSuchDayBeforeToday) {
  const struct {
    int day;  // of July 2024: the 1st is a Monday
    const char16_t* text;
    int daysBack;
    const char* word;
  } cases[] = {
      {5, u"15:50:00;Fri", 7, "Fri"},                                     // Friday: a week before
      {6, u"15:50:00;Fri", 1, "Fri"},                                     // Saturday: the day before
      {6, u"15:50:00;Friday", 1, "Fri"},                                  // only three characters are read
      {1, u"15:50:00;Sun", 1, "Sun"},    {7, u"15:50:00;Mon", 6, "Mon"},  // Sunday
      {3, u"15:50:00;Thu", 6, "Thu"},
  };
  for (const auto& c : cases) {
    Today(2024, 7, c.day);
    char word[4] = "xxx";
    vesk::ValidationMessages found;
    ASSERT_EQ(ParseWeekDayStartTime(c.text, start, word, found, kIds, &FixedClock), sOk) << Narrow(c.text);
    EXPECT_EQ(start, UtcSeconds(2024, 7, c.day - c.daysBack, 15, 50, 0)) << c.day << Narrow(c.text);
    EXPECT_STREQ(word, c.word);
    EXPECT_TRUE(found.empty());
  }
}

TEST_F(StartTimeTest, WeekDayFormNamesABadWordOnce) {
  Today(2024, 7, 5);
  char word[4] = {};
  EXPECT_EQ(ParseWeekDayStartTime(u"15:50:00;fri", start, word, messages, kIds, &FixedClock), eFail);
  EXPECT_EQ(Describe(messages), (Lines{"417 fri"}));
  EXPECT_EQ(start, -7);

  messages.clear();
  EXPECT_EQ(ParseWeekDayStartTime(u"15:50:00;", start, word, messages, kIds, &FixedClock), eFail);
  EXPECT_EQ(Describe(messages), (Lines{"479 ;", "28 15:50:00;Fri"}));
}

TEST_F(StartTimeTest, DatedFormGivesTheLocalWallClockReading) {
  EXPECT_EQ(ParseDatedStartTime(u"2018/May/01 15:30:00;2", start, number, messages, kIds), sOk);
  EXPECT_EQ(start, 1525188600);
  EXPECT_EQ(number, 2u);

  UseZone(kCentralEuropeZone);
  EXPECT_EQ(ParseDatedStartTime(u"2018/May/01 15:30:00;2", start, number, messages, kIds), sOk);
  EXPECT_EQ(start, 1525188600);
  EXPECT_EQ(ParseDatedStartTime(u"2018/Jan/10 08:00:00;3", start, number, messages, kIds), sOk);
  EXPECT_EQ(start, UtcSeconds(2018, 1, 10, 8, 0, 0));
  EXPECT_EQ(number, 3u);
  EXPECT_TRUE(messages.empty());
}

TEST_F(StartTimeTest, DatedFormRefusesADateWithoutNumber) {
  EXPECT_EQ(ParseDatedStartTime(u"2018/May/01 15:30:00", start, number, messages, kIds), eFail);
  EXPECT_EQ(ParseDatedStartTime(u"2018/Foo/01 15:30:00;2", start, number, messages, kIds), eFail);
  EXPECT_EQ(Describe(messages), (Lines{"479 ", "28 2018/May/01 15:30:00;2",
                                       "200 StartTime|2018/Foo/01 15:30:00;2", "28 2018/May/01 15:30:00;2"}));
}

TEST_F(StartTimeTest, TimeOnlyFormTakesNothingAfterTheTime) {
  struct tm time {};
  EXPECT_EQ(ParseTimeOnly("%H:%M:%S", "15:30:00", u" 15:30:00 ", time, messages, kIds), sOk);
  EXPECT_EQ(time.tm_hour, 15);
  EXPECT_EQ(time.tm_min, 30);
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(ParseTimeOnly("%H:%M:%S", "15:30:00", u"15:30:00;4", time, messages, kIds), eFail);
  EXPECT_EQ(Describe(messages), (Lines{"200 StartTime|15:30:00;4", "28 15:30:00"}));
}

TEST(DayOfWeekName, MatchesTheExactAbbreviationOnly) {
  const char* names[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  for (std::uint64_t index = 0; index < 7; ++index) {
    std::uint64_t day = 99;
    EXPECT_EQ(DayOfWeekFromName(names[index], day), sOk);
    EXPECT_EQ(day, index);
  }
  vesk::ValidationMessages messages;
  for (const char* name : {"mon", "Monday", "", "MON"}) {
    std::uint64_t day = 99;
    EXPECT_EQ(ParseDayOfWeek(name, day, messages, kIds), eFail) << name;
    EXPECT_EQ(day, 99u);
  }
  EXPECT_EQ(Describe(messages), (Lines{"417 mon", "417 Monday", "417 ", "417 MON"}));
}

TEST_F(StartTimeTest, ClockFailureIsThrownAfterTheTextChecks) {
  try {
    ParsePeriodStartTime(u"15:30:00;4", start, number, messages, kIds, &BrokenClock);
    ADD_FAILURE() << "no exception";
  } catch (const TimeSystemError& error) {
    EXPECT_EQ(error.Code(), ErrnoToResultCode(EINVAL));
    EXPECT_EQ(error.Line(), 126);
    EXPECT_EQ(Narrow(error.Message()), "Cannot get system time");
  }
  // A text refused by its range check never reads the clock.
  EXPECT_EQ(ParsePeriodStartTime(u"15:30:00;1000", start, number, messages, kIds, &BrokenClock), eFail);
  EXPECT_EQ(ParseMonthDayStartTime(u"15:30:00;32", start, number, messages, kIds, &BrokenClock), eFail);
}

TEST_F(StartTimeTest, UnconvertibleTextIsThrown) {
  const char16_t loneSurrogate[] = {u'1', 0xD800, u';', u'4', 0};
  EXPECT_THROW(ParsePeriodStartTime(loneSurrogate, start, number, messages, kIds, &FixedClock),
               std::bad_cast);
  EXPECT_TRUE(messages.empty());
}

}  // namespace
}  // namespace quon::datetime
