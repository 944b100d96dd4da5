// Reading of the start-time texts of task schedules: a time of day or a date and time, then ';' and a
// number or a week-day name. Refusals append the reasons to a validation message list.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "quon/base/result.h"
#include "quon/datetime/datetime.h"
#include "quon/messages/tr_message.h"
#include "quon/strings/string.h"

namespace quon::datetime {

// The catalogue messages that explain a refused start time; the product names them.
struct StartTimeMessages {
  vesk::Msg wrongValue;        // "StartTime" and the text
  vesk::Msg seeExample;        // the example of the form
  vesk::Msg invalidPeriod;     // the text after the time part
  vesk::Msg outOfRange;        // "period", the lowest and the highest value
  vesk::Msg invalidValue;      // the value and "period"
  vesk::Msg invalidDayOfWeek;  // the week-day word
};

// Every start time is in wall-clock seconds: a date and time counted as if it were UTC. Each operation
// returns sOk for an accepted text and eFail, with the reasons appended, for a refused one; failures
// that are not the text's (clock, calendar conversion, memory) are thrown.

// "2018/May/01 15:30:00;2": the local date and time, and the number.
result_t ParseDatedStartTime(const types::string16_t& text, std::int64_t& start, std::uint32_t& number,
                             vesk::ValidationMessages& messages, const StartTimeMessages& ids);

// "15:30:00;4": today's UTC date at that time, and a number of at most 999.
result_t ParsePeriodStartTime(const types::string16_t& text, std::int64_t& start, std::uint32_t& number,
                              vesk::ValidationMessages& messages, const StartTimeMessages& ids,
                              ClockReader clock = &clock_gettime);

// "15:40:00;4": that day (0-31, not checked against the month) of the month before the current UTC
// month, at that time.
result_t ParseMonthDayStartTime(const types::string16_t& text, std::int64_t& start, std::uint32_t& number,
                                vesk::ValidationMessages& messages, const StartTimeMessages& ids,
                                ClockReader clock = &clock_gettime);

// "15:50:00;Fri": the last date before today (UTC) on that week day, at that time. `word` receives the
// first three characters of the name and must hold four bytes.
result_t ParseWeekDayStartTime(const types::string16_t& text, std::int64_t& start, char* word,
                               vesk::ValidationMessages& messages, const StartTimeMessages& ids,
                               ClockReader clock = &clock_gettime);

// A time part in `format` and nothing after it. `time` receives only what strptime sets.
result_t ParseTimeOnly(const char* format, const char* example, const types::string16_t& text,
                       struct tm& time, vesk::ValidationMessages& messages, const StartTimeMessages& ids);

// A time part in `format` followed by ";%u".
result_t ParseTimeWithNumber(const char* format, const char* example, const types::string16_t& text,
                             struct tm& time, std::uint32_t& number, vesk::ValidationMessages& messages,
                             const StartTimeMessages& ids);

// A time part in `format` followed by ";%3s"; `word` must hold four bytes.
result_t ParseTimeWithWord(const char* format, const char* example, const types::string16_t& text,
                           struct tm& time, char* word, vesk::ValidationMessages& messages,
                           const StartTimeMessages& ids);

// The position in `text` after the time part, or nothing when the text does not start with one. The
// caller sets tm_sec first when `format` does not read it.
std::optional<std::size_t> ParseTimePart(const char* format, const char* example, const std::string& text,
                                         struct tm& time, vesk::ValidationMessages& messages,
                                         const StartTimeMessages& ids);

// Monday = 0 ... Sunday = 6 from "Mon" ... "Sun" (exact case); eFail leaves `day` untouched.
result_t DayOfWeekFromName(const char* name, std::uint64_t& day);

// DayOfWeekFromName that also explains a refusal.
result_t ParseDayOfWeek(const char* name, std::uint64_t& day, vesk::ValidationMessages& messages,
                        const StartTimeMessages& ids);

}  // namespace quon::datetime
