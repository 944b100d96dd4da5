// Conversions of framework time; calendar arithmetic is integer-only where it can be, so UTC results
// never depend on the time zone.
#include "quon/datetime/datetime.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "quon/datetime/time_error.h"
#include "quon/encoding/conversions.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "quon/result/result_codes.h"
#include "quon/result/result_text.h"

namespace quon::datetime {

namespace {

constexpr const char16_t* kInvalidUtcTimestamp = u"Invalid utc timestamp for posix platform ";
constexpr const char16_t* kCannotRepresent = u"Cannot represent time in broken down format ";
constexpr const char16_t* kCannotConvert = u"Cannot convert time to calendar representation ";
constexpr const char16_t* kInvalidEpoch = u"Invalid timestamp: epoch ";
constexpr const char16_t* kInvalidUsec = u"Invalid timestamp: usec ";

// The largest counts whose ticks still fit in 63 bits.
constexpr std::int64_t kMaxSeconds = 922'337'203'685;
constexpr std::int64_t kMaxMicroseconds = 922'337'203'685'477'580;

// Days from 1970-01-01 to 1601-01-01.
constexpr std::int64_t kFirstRepresentableDay = -134'774;

constexpr std::size_t kMaxFormatLength = 2048;
constexpr const char* kFormatTooLong = "Format specification is too long";

constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

[[noreturn]] void ThrowConversionError(std::int32_t line, const types::string16_t& message) {
  ThrowTimeError(line, errInvalidArgument, message);
}

// Division rounding toward negative infinity, for a positive divisor.
std::int64_t FloorDivide(std::int64_t value, std::int64_t divisor) {
  const std::int64_t quotient = value / divisor;
  return (value % divisor < 0) ? quotient - 1 : quotient;
}

// Days since 1970-01-01 of a proleptic Gregorian date (Julian Day Number method); month 1-12 in the
// ordinary case, other values run into the neighbouring years.
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
  const std::int64_t a = (14 - month) / 12;
  const std::int64_t y = year + 4800 - a;
  const std::int64_t m = month + 12 * a - 3;
  return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 2'472'633;
}

struct CivilDate {
  std::int64_t year;
  std::int64_t month;  // 1-12
  std::int64_t day;
};

// The inverse of DaysFromCivil for days on or after 1601-01-01.
CivilDate CivilFromDays(std::int64_t days) {
  const std::int64_t a = days + 2'472'632;
  const std::int64_t b = (4 * a + 3) / 146'097;
  const std::int64_t c = a - 146'097 * b / 4;
  const std::int64_t d = (4 * c + 3) / 1461;
  const std::int64_t e = c - 1461 * d / 4;
  const std::int64_t m = (5 * e + 2) / 153;
  return {100 * b + d - 4800 + m / 10, m + 3 - 12 * (m / 10), e - (153 * m + 2) / 5 + 1};
}

void AppendTwoDigits(std::string& text, std::int64_t value) {
  if (value >= 0 && value < 10) text += '0';
  text += std::to_string(value);
}

std::string DateTimeText(std::int64_t year, int month, int day, int hour, int minute, int second) {
  std::string text = std::to_string(year);
  text += '/';
  text += kMonthNames.at(static_cast<std::size_t>(month));
  text += '/';
  AppendTwoDigits(text, day);
  text += ' ';
  AppendTwoDigits(text, hour);
  text += ':';
  AppendTwoDigits(text, minute);
  text += ':';
  AppendTwoDigits(text, second);
  return text;
}

void AppendPadded(types::string16_t& text, std::int64_t value, std::int32_t width) {
  const IntegerFormat format{width, 10, 1, u'0', false};
  // Fields of a struct tm from outside may be anything; a sum beyond 32 bits shows wrapped.
  AppendFormattedInteger(text, format, static_cast<std::int32_t>(value));
}

// The offset in force when the wall clock reads the UTC fields of `posixTicks`: the reading taken as
// local by mktime. A result of -1 is refused even where it is a real time.
std::int64_t OffsetOfLocalReading(std::int64_t posixTicks) {
  struct tm utc {};
  ToUtcBrokenDownTime(posixTicks, utc);
  utc.tm_isdst = -1;
  struct tm asLocal = utc;
  const std::time_t when = mktime(&asLocal);
  if (when == -1) ThrowConversionError(73, CalendarText(kCannotConvert, utc));
  return posixTicks / kTicksPerSecond - when;
}

}  // namespace

void ThrowTimeError(std::int32_t line, result_t code, const types::string16_t& message) {
  // The location the conversion errors have always reported, whichever build raises them.
  throw TimeSystemError("include/quon/system/datetime/posix/datetime", line, code, message);
}

std::int64_t CurrentPosixTime(ClockReader clock) {
  struct timespec now {};
  if (clock(CLOCK_REALTIME, &now) != 0)
    ThrowTimeError(126, ErrnoToResultCode(errno), types::string16_t(u"Cannot get system time"));
  return std::int64_t{now.tv_sec} * kTicksPerSecond + now.tv_nsec / 100;
}

std::int64_t ToPosixTime(datetime_t value) {
  // Checked before subtracting, which would overflow for the most negative counts.
  if (value.count < -1) ThrowConversionError(143, MakeNumberedText(kInvalidUtcTimestamp, value.count));
  return value.count - kPosixEpochTicks;
}

std::int64_t MakePosixTime(std::int64_t seconds, std::int64_t microseconds) {
  if (seconds < -kMaxSeconds || seconds > kMaxSeconds)
    ThrowConversionError(149, MakeNumberedText(kInvalidEpoch, seconds));
  if (microseconds < -kMaxMicroseconds || microseconds > kMaxMicroseconds)
    ThrowConversionError(152, MakeNumberedText(kInvalidUsec, microseconds));
  std::int64_t ticks = 0;
  // Each part fits on its own, their sum need not.
  if (__builtin_add_overflow(seconds * kTicksPerSecond, microseconds * 10, &ticks))
    ThrowConversionError(152, MakeNumberedText(kInvalidUsec, microseconds));
  if (ticks < -kPosixEpochTicks) ThrowConversionError(155, MakeNumberedText(kInvalidUtcTimestamp, ticks));
  return ticks;
}

broken_down_time_t ToLocalBrokenDownTime(std::int64_t posixTicks) {
  const std::time_t seconds = posixTicks / kTicksPerSecond;
  struct tm local {};
  if (!localtime_r(&seconds, &local))
    ThrowConversionError(86, MakeNumberedText(kCannotRepresent, posixTicks));
  broken_down_time_t time;
  time.year = static_cast<std::uint16_t>(local.tm_year + 1900);
  time.month = static_cast<std::uint16_t>(local.tm_mon);
  time.day = static_cast<std::uint16_t>(local.tm_mday);
  time.hour = static_cast<std::uint16_t>(local.tm_hour);
  time.minute = static_cast<std::uint16_t>(local.tm_min);
  time.second = static_cast<std::uint16_t>(local.tm_sec);
  // Truncation toward zero: before 1970 a fraction of a second shows as a negative remainder.
  time.millisecond = static_cast<std::uint16_t>((posixTicks / kTicksPerMillisecond) % 1000);
  time.day_of_year = static_cast<std::uint16_t>(local.tm_yday);
  time.day_of_week = static_cast<std::uint16_t>(local.tm_wday);
  time.is_dst = local.tm_isdst > 0;
  return time;
}

void ToUtcBrokenDownTime(std::int64_t posixTicks, struct tm& time) {
  const std::int64_t seconds = posixTicks / kTicksPerSecond;
  const std::int64_t days = FloorDivide(seconds, kSecondsPerDay);
  const std::int64_t secondOfDay = seconds - days * kSecondsPerDay;
  // Before 1601 the day arithmetic would run on negative day numbers.
  if (days < kFirstRepresentableDay)
    ThrowConversionError(104, MakeNumberedText(kCannotRepresent, posixTicks));
  const CivilDate date = CivilFromDays(days);
  time.tm_sec = static_cast<int>(secondOfDay % 60);
  time.tm_min = static_cast<int>(secondOfDay / 60 % 60);
  time.tm_hour = static_cast<int>(secondOfDay / 3600);
  time.tm_mday = static_cast<int>(date.day);
  time.tm_mon = static_cast<int>(date.month - 1);
  time.tm_year = static_cast<int>(date.year - 1900);
  // 1970-01-01 was a Thursday.
  time.tm_wday = static_cast<int>(days + 4 - 7 * FloorDivide(days + 4, 7));
  time.tm_yday = static_cast<int>(days - DaysFromCivil(date.year, 1, 1));
  time.tm_isdst = 0;
}

std::int64_t CalendarToUtcSeconds(const struct tm& time) {
  if (time.tm_year < -299) ThrowConversionError(97, CalendarText(kCannotConvert, time));
  const std::int64_t days =
      DaysFromCivil(std::int64_t{time.tm_year} + 1900, std::int64_t{time.tm_mon} + 1, time.tm_mday);
  return ((days * 24 + time.tm_hour) * 60 + time.tm_min) * 60 + time.tm_sec;
}

std::int64_t GetLocalTimeOffset(std::int64_t posixTicks) {
  const std::time_t seconds = posixTicks / kTicksPerSecond;
  struct tm utc {};
  ToUtcBrokenDownTime(posixTicks, utc);
  struct tm local {};
  if (!localtime_r(&seconds, &local)) ThrowConversionError(73, CalendarText(kCannotConvert, utc));
  return local.tm_gmtoff;
}

std::int64_t ToLocalSeconds(datetime_t value) {
  const std::int64_t ticks = ToPosixTime(value);
  const std::int64_t offset = GetLocalTimeOffset(ticks);
  return (offset * kTicksPerSecond + ticks) / kTicksPerSecond;
}

datetime_t FromLocalSeconds(std::int64_t localSeconds) {
  const std::int64_t ticks = MakePosixTime(localSeconds, 0);
  const std::int64_t offset = OffsetOfLocalReading(ticks);
  std::int64_t count = 0;
  // The latest POSIX times have no room left for the 1601 offset.
  if (__builtin_add_overflow(ticks - offset * kTicksPerSecond, kPosixEpochTicks, &count))
    ThrowConversionError(149, MakeNumberedText(kInvalidEpoch, localSeconds));
  return datetime_t{count};
}

struct tm ToStructTm(const broken_down_time_t& time) {
  struct tm converted {};
  converted.tm_sec = time.second;
  converted.tm_min = time.minute;
  converted.tm_hour = time.hour;
  converted.tm_mday = time.day;
  converted.tm_mon = time.month;
  converted.tm_year = time.year - 1900;
  converted.tm_wday = time.day_of_week;
  converted.tm_yday = time.day_of_year;
  converted.tm_isdst = time.is_dst ? 1 : 0;
  return converted;
}

std::string FormatTime(const struct tm& time, const char* format) {
  const std::size_t length = strnlen(format, kMaxFormatLength);
  if (length == 0) return {};
  if (length == kMaxFormatLength) throw std::out_of_range(kFormatTooLong);
  char buffer[4096];
  const std::size_t written = strftime(buffer, sizeof buffer, format, &time);
  if (written == 0) throw std::out_of_range(kFormatTooLong);
  return std::string(buffer, written);
}

std::string FormatLocalDatetime(datetime_t value, const char* format) {
  return FormatTime(ToStructTm(ToLocalBrokenDownTime(ToPosixTime(value))), format);
}

std::string TimeOfDayText(const broken_down_time_t& time) {
  std::string text;
  AppendTwoDigits(text, time.hour);
  text += ':';
  AppendTwoDigits(text, time.minute);
  text += ':';
  AppendTwoDigits(text, time.second);
  return text;
}

std::string UtcTimeOfDayText(std::int64_t posixSeconds) {
  if (posixSeconds < -kMaxSeconds || posixSeconds > kMaxSeconds)
    ThrowConversionError(149, MakeNumberedText(kInvalidEpoch, posixSeconds));
  const std::int64_t ticks = posixSeconds * kTicksPerSecond;
  if (ticks < -kPosixEpochTicks) ThrowConversionError(155, MakeNumberedText(kInvalidUtcTimestamp, ticks));
  struct tm midnight {};
  ToUtcBrokenDownTime(ticks, midnight);
  midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
  const std::int64_t sinceMidnight = posixSeconds - CalendarToUtcSeconds(midnight);
  std::string text;
  AppendTwoDigits(text, sinceMidnight / 3600);
  text += ':';
  AppendTwoDigits(text, sinceMidnight % 3600 / 60);
  text += ':';
  AppendTwoDigits(text, sinceMidnight % 60);
  return text;
}

std::string UtcDateTimeText(std::time_t posixSeconds) {
  struct tm utc {};
  if (!gmtime_r(&posixSeconds, &utc)) return {};
  return DateTimeText(std::int64_t{utc.tm_year} + 1900, utc.tm_mon, utc.tm_mday, utc.tm_hour, utc.tm_min,
                      utc.tm_sec);
}

types::string16_t LocalDatetimeText(datetime_t value) {
  const broken_down_time_t local = ToLocalBrokenDownTime(ToPosixTime(value));
  return ConvertUtf8ToUtf16(
      DateTimeText(local.year, local.month, local.day, local.hour, local.minute, local.second));
}

types::string16_t MakeNumberedText(const char16_t* prefix, std::uint64_t value) {
  types::string16_t text(prefix);
  AppendFormattedUnsigned(text, IntegerFormat{0, 10, 1, u' ', false}, value, 10);
  return text;
}

types::string16_t CalendarText(const char16_t* prefix, const struct tm& time) {
  types::string16_t text(prefix);
  AppendPadded(text, std::int64_t{time.tm_year} + 1900, 4);
  text.push_back(u'-');
  AppendPadded(text, std::int64_t{time.tm_mon} + 1, 2);
  text.push_back(u'-');
  AppendPadded(text, time.tm_mday, 2);
  text.push_back(u' ');
  AppendPadded(text, time.tm_hour, 2);
  text.push_back(u':');
  AppendPadded(text, time.tm_min, 2);
  text.push_back(u':');
  AppendPadded(text, time.tm_sec, 2);
  text.append(u".000");
  return text;
}

}  // namespace quon::datetime
