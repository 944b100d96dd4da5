// Framework time: 100-ns ticks since 1601 in UTC, their relation to POSIX time, the local wall clock
// and broken-down calendar time, and the texts made from times.
#pragma once

#include <compare>
#include <cstdint>
#include <ctime>
#include <string>

#include "quon/strings/string.h"

namespace quon {

// A point in time: 100-ns ticks since 1601-01-01 00:00:00 UTC.
struct datetime_t {
  std::int64_t count = 0;

  friend constexpr auto operator<=>(const datetime_t&, const datetime_t&) = default;
};

}  // namespace quon

using datetime_t = quon::datetime_t;

namespace quon::datetime {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerMillisecond = 10'000;
constexpr std::int64_t kTicksPerDay = 864'000'000'000;
constexpr std::int64_t kSecondsPerDay = 86'400;
// Ticks from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kPosixEpochTicks = 116'444'736'000'000'000;

// The local calendar reading of an instant.
struct broken_down_time_t {
  std::uint16_t year = 0;   // the full year
  std::uint16_t month = 0;  // 0 = January
  std::uint16_t day = 0;    // 1-31
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;  // 0-60
  std::uint16_t millisecond = 0;
  std::uint16_t day_of_year = 0;  // 0 = 1 January
  std::uint16_t day_of_week = 0;  // 0 = Sunday
  bool is_dst = false;
};

// The clock the current time is read from; clock_gettime outside tests.
using ClockReader = int (*)(clockid_t, struct timespec*);

// POSIX ticks of CLOCK_REALTIME.
std::int64_t CurrentPosixTime(ClockReader clock = &clock_gettime);

// POSIX ticks (100 ns since 1970) of `value`; values below -1 are refused.
std::int64_t ToPosixTime(datetime_t value);

// POSIX ticks of seconds and microseconds since 1970; each part is range-checked, and so is the sum.
std::int64_t MakePosixTime(std::int64_t seconds, std::int64_t microseconds);

broken_down_time_t ToLocalBrokenDownTime(std::int64_t posixTicks);

// Fills the nine calendar fields of `time` with the UTC reading of `posixTicks` without consulting the
// time zone; the other fields are left as they were. Years up to 1600 are refused.
void ToUtcBrokenDownTime(std::int64_t posixTicks, struct tm& time);

// The POSIX seconds of the date and time in `time` read as UTC. Month and day are not range-checked:
// they run into the neighbouring months. Years before 1601 are refused.
std::int64_t CalendarToUtcSeconds(const struct tm& time);

// Seconds that local time is ahead of UTC at the instant.
std::int64_t GetLocalTimeOffset(std::int64_t posixTicks);

// The local wall-clock reading of `value`, counted in seconds as if it were UTC.
std::int64_t ToLocalSeconds(datetime_t value);

// The instant whose local wall-clock reading is `localSeconds`.
datetime_t FromLocalSeconds(std::int64_t localSeconds);

// The calendar fields as the C library holds them, for formatting.
struct tm ToStructTm(const broken_down_time_t& time);

// strftime of `format`; an empty format gives an empty text, one of 2048 characters or more, or one
// whose text does not fit 4095 bytes (or comes out empty), throws std::out_of_range.
std::string FormatTime(const struct tm& time, const char* format);

std::string FormatLocalDatetime(datetime_t value, const char* format);

// "hh:mm:ss"
std::string TimeOfDayText(const broken_down_time_t& time);

// "hh:mm:ss" of the UTC time of day of POSIX seconds.
std::string UtcTimeOfDayText(std::int64_t posixSeconds);

// "yyyy/Mon/dd hh:mm:ss" in UTC; empty when the C library cannot convert the time.
std::string UtcDateTimeText(std::time_t posixSeconds);

// "yyyy/Mon/dd hh:mm:ss" in local time.
types::string16_t LocalDatetimeText(datetime_t value);

// `prefix` followed by `value` in decimal; the texts of the conversion errors are made this way.
types::string16_t MakeNumberedText(const char16_t* prefix, std::uint64_t value);

// `prefix` followed by "yyyy-mm-dd hh:mm:ss.000" of the calendar fields.
types::string16_t CalendarText(const char16_t* prefix, const struct tm& time);

}  // namespace quon::datetime
