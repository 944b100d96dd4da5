// Drawing the progress line and reading progress values from events.
#include "remote_actions/progress_line.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace vesk::remote_actions {

namespace {

constexpr std::uint32_t kCells = 50;

// Integral kinds only: any other payload would be a guess at its bytes.
std::optional<std::int64_t> IntegerOf(const quon::Variant& value) {
  namespace kind = quon::variant_kind;
  switch (value.Kind()) {
    case kind::Byte:
      return *value.GetIf<kind::Byte>();
    case kind::Int8:
      return *value.GetIf<kind::Int8>();
    case kind::Int16:
      return *value.GetIf<kind::Int16>();
    case kind::Int32:
      return *value.GetIf<kind::Int32>();
    case kind::Int64:
      return *value.GetIf<kind::Int64>();
    case kind::UInt8:
      return *value.GetIf<kind::UInt8>();
    case kind::UInt16:
      return *value.GetIf<kind::UInt16>();
    case kind::UInt32:
      return *value.GetIf<kind::UInt32>();
    case kind::UInt64: {
      const std::uint64_t number = *value.GetIf<kind::UInt64>();
      return static_cast<std::int64_t>(std::min<std::uint64_t>(number, INT64_MAX));
    }
    default:
      return std::nullopt;
  }
}

}  // namespace

std::uint32_t ClampProgress(std::int64_t percent) {
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(percent, 0, 100));
}

std::string ProgressBarText(std::int64_t percent) {
  const std::uint32_t p = ClampProgress(percent);
  std::string bar = kProgressBarTemplate;
  std::fill_n(bar.begin() + 1, kCells * p / 100, '#');
  char number[8];
  std::snprintf(number, sizeof number, "%3u%%", static_cast<unsigned>(p));
  return bar + number;
}

// A flood of progress events redraws the line for each: every line is made once, written in one piece.
void PrintProgressLine(std::ostream& stream, std::int64_t percent) {
  static const std::array<std::string, 101> lines = [] {
    std::array<std::string, 101> made;
    for (std::uint32_t p = 0; p <= 100; ++p) made[p] = '\r' + ProgressBarText(p);
    return made;
  }();
  const std::string& line = lines[ClampProgress(percent)];
  stream.write(line.data(), static_cast<std::streamsize>(line.size()));
}

std::optional<std::int64_t> ProgressFromEvent(const Event& event) {
  for (const EventDataEntry& entry : event.AdditionalData) {
    if (entry.Name == types::AdditionalName::UpdateProgress ||
        entry.Name == types::AdditionalName::ODSProgress)
      return IntegerOf(entry.Value);
  }
  return std::nullopt;
}

}  // namespace vesk::remote_actions
