// The progress line that start-task redraws in place while it waits: a 50-cell bar and a percentage,
// fed from the progress fields of events.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "vesk_common/interfaces/event_records.h"

namespace vesk::remote_actions {

// "[" 50 cells "]"; the line never grows beyond it and a three-column percentage.
inline constexpr const char* kProgressBarTemplate = "[--------------------------------------------------]";

// Percentages outside 0 to 100 are drawn as the nearest bound, so the line keeps its width.
std::uint32_t ClampProgress(std::int64_t percent);

// The bar with floor(50 * p / 100) cells filled, then p right-aligned in three columns and '%'.
std::string ProgressBarText(std::int64_t percent);

// A carriage return and the bar text: the line is redrawn where it stands once the stream is flushed,
// which the waiting loop does once for the events that came together.
void PrintProgressLine(std::ostream& stream, std::int64_t percent);

// The first UpdateProgress or ODSProgress field of the event as a number, converted by its kind.
// Nothing for an event without such a field, or one whose value is no integer (text, date, ...).
std::optional<std::int64_t> ProgressFromEvent(const Event& event);

}  // namespace vesk::remote_actions
