// Start-time texts of task schedules: each form is a time part read by strptime and a tail read by
// sscanf, and its start time is computed on the UTC calendar (the dated form on the local one).
#include "quon/datetime/start_time.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <locale>
#include <string_view>
#include <type_traits>

#include "quon/base/result.h"
#include "quon/datetime/time_error.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"

namespace quon::datetime {

namespace {

constexpr std::uint32_t kMaxPeriod = 999;
constexpr std::uint32_t kMaxMonthDay = 31;

constexpr std::array<const char*, 7> kWeekDayNames = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// The message is complete before it joins the list, so a failed append leaves the list as it was.
void AppendMessage(vesk::ValidationMessages& messages, vesk::Msg id,
                   std::initializer_list<std::string_view> arguments) {
  vesk::TrMessage message(id);
  for (std::string_view argument : arguments)
    vesk::AddMessageArgument(message, string8_t(argument.data(), argument.size()));
  messages.push_back(std::move(message));
}

void AppendWrongValue(vesk::ValidationMessages& messages, const StartTimeMessages& ids, std::string_view text,
                      const char* example) {
  AppendMessage(messages, ids.wrongValue, {"StartTime", text});
  AppendMessage(messages, ids.seeExample, {example});
}

// UTF-8 of the text without the white space of the global locale at either end.
std::string TrimmedUtf8(const types::string16_t& text) {
  const std::string converted = ConvertUtf16ToUtf8(text.data(), text.size());
  const std::locale locale;
  const auto isSpace = [&locale](char c) { return std::isspace(c, locale); };
  std::size_t first = 0;
  std::size_t last = converted.size();
  while (first < last && isSpace(converted[first])) ++first;
  while (last > first && isSpace(converted[last - 1])) --last;
  return converted.substr(first, last - first);
}

// The tail after the time part with its conversion; it explains a tail that does not hold one value.
template <class Value>
result_t ParseTail(const char* conversion, const char* example, const std::string& tail, Value* value,
                   vesk::ValidationMessages& messages, const StartTimeMessages& ids) {
  if (std::sscanf(tail.c_str(), conversion, value) == 1) return sOk;
  AppendMessage(messages, ids.invalidPeriod, {tail});
  AppendMessage(messages, ids.seeExample, {example});
  return eFail;
}

template <class Value>
result_t ParseTimeWithTail(const char* format, const char* example, const types::string16_t& text,
                           struct tm& time, const char* conversion, Value* value,
                           vesk::ValidationMessages& messages, const StartTimeMessages& ids) {
  const std::string trimmed = TrimmedUtf8(text);
  const std::optional<std::size_t> end = ParseTimePart(format, example, trimmed, time, messages, ids);
  if (!end) return eFail;
  return ParseTail(conversion, example, trimmed.substr(*end), value, messages, ids);
}

// Today's UTC date from the clock; only the calendar fields are set.
struct tm UtcToday(ClockReader clock) {
  struct tm today {};
  ToUtcBrokenDownTime(CurrentPosixTime(clock), today);
  return today;
}

std::int64_t AtTimeOfDay(struct tm date, const struct tm& timeOfDay) {
  date.tm_hour = timeOfDay.tm_hour;
  date.tm_min = timeOfDay.tm_min;
  date.tm_sec = timeOfDay.tm_sec;
  return CalendarToUtcSeconds(date);
}

}  // namespace

std::optional<std::size_t> ParseTimePart(const char* format, const char* example, const std::string& text,
                                         struct tm& time, vesk::ValidationMessages& messages,
                                         const StartTimeMessages& ids) {
  const char* end = strptime(text.c_str(), format, &time);
  // strptime takes leap seconds, which no schedule can start on.
  if (!end || time.tm_sec > 59) {
    AppendWrongValue(messages, ids, text, example);
    return std::nullopt;
  }
  return static_cast<std::size_t>(end - text.c_str());
}

result_t ParseTimeWithNumber(const char* format, const char* example, const types::string16_t& text,
                             struct tm& time, std::uint32_t& number, vesk::ValidationMessages& messages,
                             const StartTimeMessages& ids) {
  static_assert(std::is_same_v<std::uint32_t, unsigned int>, "%u writes an unsigned int");
  return ParseTimeWithTail(format, example, text, time, ";%u", &number, messages, ids);
}

result_t ParseTimeWithWord(const char* format, const char* example, const types::string16_t& text,
                           struct tm& time, char* word, vesk::ValidationMessages& messages,
                           const StartTimeMessages& ids) {
  return ParseTimeWithTail(format, example, text, time, ";%3s", word, messages, ids);
}

result_t ParseTimeOnly(const char* format, const char* example, const types::string16_t& text,
                       struct tm& time, vesk::ValidationMessages& messages, const StartTimeMessages& ids) {
  const std::string trimmed = TrimmedUtf8(text);
  const std::optional<std::size_t> end = ParseTimePart(format, example, trimmed, time, messages, ids);
  if (!end) return eFail;
  if (*end == trimmed.size()) return sOk;
  AppendWrongValue(messages, ids, trimmed, example);
  return eFail;
}

result_t ParseDatedStartTime(const types::string16_t& text, std::int64_t& start, std::uint32_t& number,
                             vesk::ValidationMessages& messages, const StartTimeMessages& ids) {
  struct tm parsed {};
  const result_t result =
      ParseTimeWithNumber("%Y/%b/%d %H:%M:%S", "2018/May/01 15:30:00;2", text, parsed, number, messages, ids);
  if (result != sOk) return result;
  struct tm local {};
  local.tm_sec = parsed.tm_sec;
  local.tm_min = parsed.tm_min;
  local.tm_hour = parsed.tm_hour;
  local.tm_mday = parsed.tm_mday;
  local.tm_mon = parsed.tm_mon;
  local.tm_year = parsed.tm_year;
  local.tm_isdst = -1;
  struct tm normalised = local;
  const std::time_t seconds = mktime(&normalised);
  if (seconds == -1)
    ThrowTimeError(73, errInvalidArgument,
                   CalendarText(u"Cannot convert time to calendar representation ", local));
  start = ToLocalSeconds(datetime_t{std::int64_t{seconds} * kTicksPerSecond + kPosixEpochTicks});
  return sOk;
}

result_t ParsePeriodStartTime(const types::string16_t& text, std::int64_t& start, std::uint32_t& number,
                              vesk::ValidationMessages& messages, const StartTimeMessages& ids,
                              ClockReader clock) {
  struct tm parsed {};
  const result_t result = ParseTimeWithNumber("%H:%M:%S", "15:30:00;4", text, parsed, number, messages, ids);
  if (result != sOk) return result;
  if (number > kMaxPeriod) {
    AppendMessage(messages, ids.outOfRange, {"period", "0", std::to_string(kMaxPeriod)});
    return eFail;
  }
  start = AtTimeOfDay(UtcToday(clock), parsed);
  return sOk;
}

result_t ParseMonthDayStartTime(const types::string16_t& text, std::int64_t& start, std::uint32_t& number,
                                vesk::ValidationMessages& messages, const StartTimeMessages& ids,
                                ClockReader clock) {
  struct tm parsed {};
  const result_t result = ParseTimeWithNumber("%H:%M:%S", "15:40:00;4", text, parsed, number, messages, ids);
  if (result != sOk) return result;
  if (number > kMaxMonthDay) {
    AppendMessage(messages, ids.invalidValue, {std::to_string(number), "period"});
    return eFail;
  }
  struct tm date = UtcToday(clock);
  if (date.tm_mon == 0) {
    date.tm_mon = 11;
    --date.tm_year;
  } else {
    --date.tm_mon;
  }
  // Day 0 and days past the month's end run into the neighbouring months.
  date.tm_mday = static_cast<int>(number);
  start = AtTimeOfDay(date, parsed);
  return sOk;
}

result_t ParseWeekDayStartTime(const types::string16_t& text, std::int64_t& start, char* word,
                               vesk::ValidationMessages& messages, const StartTimeMessages& ids,
                               ClockReader clock) {
  struct tm parsed {};
  const result_t result = ParseTimeWithWord("%H:%M:%S", "15:50:00;Fri", text, parsed, word, messages, ids);
  if (result != sOk) return result;
  std::uint64_t day = 0;
  // ParseDayOfWeek has already said why the word is refused.
  if (ParseDayOfWeek(word, day, messages, ids) != sOk) return eFail;
  const struct tm today = UtcToday(clock);
  // The lookup counts from Monday, the calendar from Sunday.
  const int named = static_cast<int>((day + 1) % 7);
  const int daysBack = today.tm_wday > named ? today.tm_wday - named : today.tm_wday - named + 7;
  start = AtTimeOfDay(today, parsed) - daysBack * kSecondsPerDay;
  return sOk;
}

result_t DayOfWeekFromName(const char* name, std::uint64_t& day) {
  for (std::size_t index = 0; index < kWeekDayNames.size(); ++index) {
    if (std::strcmp(name, kWeekDayNames[index]) == 0) {
      day = index;
      return sOk;
    }
  }
  return eFail;
}

result_t ParseDayOfWeek(const char* name, std::uint64_t& day, vesk::ValidationMessages& messages,
                        const StartTimeMessages& ids) {
  const result_t result = DayOfWeekFromName(name, day);
  if (result != sOk) AppendMessage(messages, ids.invalidDayOfWeek, {name});
  return result;
}

}  // namespace quon::datetime
