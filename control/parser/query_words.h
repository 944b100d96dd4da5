// What the event and backup query parsers share: trimming and number words, their trace records, and
// handing the filter text to the command's filter parser service.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/base/result.h"
#include "vesk_common/query/query_filter.h"

namespace vesk::control {

// `text` without the blanks of the classic locale (space, \t, \n, \v, \f, \r) at either end.
std::string TrimBlanks(const std::string& text);

// Decimal digits after an optional '+' (leading zeros allowed) with a value of at most `max`; nothing
// for any other text, a '-' in front included.
std::optional<std::uint64_t> ParseUnsignedDecimal(std::string_view text, std::uint64_t max);

// The value of "-n", trimmed, as the number of items wanted; a bad value is message 164 naming the
// word as typed.
std::uint32_t ParseLimitWord(const std::string& word);

// InvalidSyntaxException "Invalid value '<word>' for '<option>' option. Value must be positive and less
// than '<max>'.".
[[noreturn]] void ThrowInvalidNumber(const char* option, const std::string& word, std::uint64_t max);

void TraceParserError(quon::ITracer* tracer, const char* text) noexcept;
// The detail record "Filter: <text>".
void TraceFilterText(quon::ITracer* tracer, const std::string& text) noexcept;
// The detail record "-n:<text>".
void TraceLimitText(quon::ITracer* tracer, const std::string& text) noexcept;

// The filter words of the event queries, joined by single blanks.
class FilterWords {
 public:
  void Add(const std::string& word);
  bool Empty() const { return count_ == 0; }
  const std::string& Text() const { return text_; }

 private:
  std::string text_;
  int count_ = 0;
};

// Filter parsing of the event queries: only when a word was collected, even an empty one; the text is
// traced first.
void ParseEventFilter(quon::IServiceLocator* locator, quon::ITracer* tracer, const FilterWords& words,
                      QueryFilter& filter);

// Filter parsing of the backup commands: only when the trimmed text is not empty.
void ParseBackupFilter(quon::IServiceLocator* locator, const std::string& text, QueryFilter& filter);

namespace detail {
[[noreturn]] void ThrowFilterParserMissing(result_t result);
[[noreturn]] void ThrowFilterRefused(const std::string& text, const std::string& error);
}  // namespace detail

// Fills `filter` from `text` through the locator's service FilterParser (IEventFilterParser or
// IBackupFilterParser). A missing service is CheckResultFailedException with the lookup's result; a
// refused text is message 683 with the text and the service's reason.
template <class FilterParser>
void ParseQueryFilter(quon::IServiceLocator* locator, const std::string& text, QueryFilter& filter) {
  quon::objptr_t<FilterParser> parser;
  const result_t found = quon::GetInterface(locator, parser.Ref());
  if (QUON_FAILED(found)) detail::ThrowFilterParserMissing(found);
  std::string error;
  const result_t parsed = parser->Parse(text, &filter, &error);
  parser.Reset();
  if (QUON_FAILED(parsed)) detail::ThrowFilterRefused(text, error);
}

}  // namespace vesk::control
