// Number words, trace records and filter errors of the query parsers.
#include "control/parser/query_words.h"

#include <limits>

#include "localization/message_format.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/action.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/query/filter_parsers.h"

namespace vesk::control {

namespace {

// Turns number words into checked values and hands filter text to the parser services.
// ParseLimitWord trims its word and then relies on ParseUnsignedDecimal, which accepts no blanks
// itself. Both filter routines go through the ParseQueryFilter template of the header, which comes
// back to the two throwing functions in detail when the service is missing or refuses the text.
constexpr std::string_view kBlanks = " \t\n\v\f\r";

}  // namespace

std::string TrimBlanks(const std::string& text) {
  const std::size_t first = text.find_first_not_of(kBlanks);
  // A text of blanks alone must leave here: substr with npos as its start would throw
  // std::out_of_range.
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::optional<std::uint64_t> ParseUnsignedDecimal(std::string_view text, std::uint64_t max) {
  if (text.starts_with('+')) text.remove_prefix(1);
  // Tested after the sign is gone, so a lone "+" is refused like an empty text.
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
    // Tested before the multiplication, so value * 10 + digit can neither pass max nor wrap. With
    // max 4294967295 and value 429496729, digit 5 gives the bound 429496729 and passes, while
    // digit 6 gives 429496728 and is refused. The unsigned subtraction needs a max of at least 9.
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

std::uint32_t ParseLimitWord(const std::string& word) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
  const std::optional<std::uint64_t> limit = ParseUnsignedDecimal(TrimBlanks(word), kMax);
  if (!limit) ThrowInvalidNumber("-n", word, kMax);
  return static_cast<std::uint32_t>(*limit);
}

void ThrowInvalidNumber(const char* option, const std::string& word, std::uint64_t max) {
  throw remote_actions::InvalidSyntaxException(
      FormatMessage(msg::InvalidValue2ForNumericOption13, 0, option, word, std::to_string(max)));
}

void TraceParserError(quon::ITracer* tracer, const char* text) noexcept {
  remote_actions::TraceLine(tracer, quon::traceLevelError, {text});
}

void TraceFilterText(quon::ITracer* tracer, const std::string& text) noexcept {
  remote_actions::TraceLine(tracer, quon::traceLevelDetail, {"Filter: ", text});
}

void TraceLimitText(quon::ITracer* tracer, const std::string& text) noexcept {
  remote_actions::TraceLine(tracer, quon::traceLevelDetail, {"-n:", text});
}

void FilterWords::Add(const std::string& word) {
  // The blank depends on the count and not on the text, so an empty first word still leaves its
  // trace: "" and then "a" give " a".
  if (count_++ > 0) text_ += ' ';
  text_ += word;
}

void ParseEventFilter(quon::IServiceLocator* locator, quon::ITracer* tracer, const FilterWords& words,
                      QueryFilter& filter) {
  if (words.Empty()) return;
  TraceFilterText(tracer, words.Text());
  ParseQueryFilter<IEventFilterParser>(locator, words.Text(), filter);
}

void ParseBackupFilter(quon::IServiceLocator* locator, const std::string& text, QueryFilter& filter) {
  const std::string trimmed = TrimBlanks(text);
  // A blank text leaves the filter untouched; otherwise the service, and the message on a refusal,
  // get the trimmed text.
  if (!trimmed.empty()) ParseQueryFilter<IBackupFilterParser>(locator, trimmed, filter);
}

namespace detail {

void ThrowFilterParserMissing(result_t result) {
  throw quon::AppendExceptionText(quon::CheckResultFailedException(__FILE__, __LINE__, result),
                                  "Cannot get filter parser interface");
}

void ThrowFilterRefused(const std::string& text, const std::string& error) {
  throw remote_actions::InvalidSyntaxException(FormatMessage(msg::InvalidLogicExpression2, 0, text, error));
}

}  // namespace detail

}  // namespace vesk::control
