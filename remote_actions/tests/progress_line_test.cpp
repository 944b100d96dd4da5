// The progress line: cells per percentage, clamping, and reading progress fields by kind.
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "remote_actions/progress_line.h"

namespace vesk::remote_actions {
namespace {

namespace kind = quon::variant_kind;

// Builds the expected bar without using the code under test. `cells` must stay within 0 to 50,
// because a negative count passed to append would turn into a huge unsigned one.
std::string Bar(int cells) { return std::string("[").append(cells, '#').append(50 - cells, '-').append("]"); }

TEST(ProgressLine, CellsAndPercentage) {
  struct Case {
    std::int64_t percent;
    std::string text;
  };
  // A cell stands for two percent and is filled only when complete: 42 gives 21 cells, 99 gives 49
  // and 1 gives none. The number is right-aligned in three columns.
  const Case cases[] = {
      {0, Bar(0) + "  0%"},
      {1, Bar(0) + "  1%"},
      {42, Bar(21) + " 42%"},
      {99, Bar(49) + " 99%"},
      {100, Bar(50) + "100%"},
      // Out of range: drawn at the nearest bound, never wider.
      {101, Bar(50) + "100%"},
      {std::numeric_limits<std::int64_t>::max(), Bar(50) + "100%"},
      {-1, Bar(0) + "  0%"},
      {std::numeric_limits<std::int64_t>::min(), Bar(0) + "  0%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ProgressBarText(c.percent), c.text) << c.percent;
    // Two brackets, 50 cells, three digits and the percent sign make 56. The constant length lets
    // a redraw cover the previous line completely.
    EXPECT_EQ(ProgressBarText(c.percent).size(), 56u);
  }
}

TEST(ProgressLine, RedrawsInPlace) {
  std::ostringstream out;
  PrintProgressLine(out, 42);
  // The largest 32-bit unsigned value must be drawn as 100%. Narrowed to a signed 32-bit number it
  // would be -1 and draw an empty bar.
  PrintProgressLine(out, 4294967295);
  const std::string partial = Bar(21);
  const std::string full = Bar(50);
  EXPECT_EQ(out.str(), "\r" + partial + " 42%\r" + full + "100%");
}

TEST(ProgressLine, FirstProgressFieldIsConvertedByItsKind) {
  auto event = [](std::initializer_list<std::pair<types::AdditionalName::Type, quon::Variant>> fields) {
    Event e;
    for (const auto& [name, value] : fields) e.AdditionalData.push_back(EventDataEntry{name, value});
    return e;
  };
  using namespace types::AdditionalName;
  // Fields are searched in order: TaskName is passed over, ODSProgress gives 42, and the later
  // UpdateProgress of 50 is ignored.
  EXPECT_EQ(ProgressFromEvent(event({{TaskName, quon::Variant::Make<kind::UInt32>(7)},
                                     {ODSProgress, quon::Variant::Make<kind::UInt32>(42)},
                                     {UpdateProgress, quon::Variant::Make<kind::UInt32>(50)}})),
            42);
  // The number is returned as it came, here -3 and below 300. Bringing it into 0 to 100 is left to
  // ProgressBarText.
  EXPECT_EQ(ProgressFromEvent(event({{UpdateProgress, quon::Variant::Make<kind::Int32>(-3)}})), -3);
  EXPECT_EQ(ProgressFromEvent(event({{UpdateProgress, quon::Variant::Make<kind::UInt64>(300)}})), 300);
  EXPECT_EQ(ProgressFromEvent(event({{UpdateProgress, quon::Variant::Make<kind::UInt8>(9)}})), 9);
  // Values that are no integer are not read as one, whatever their bytes.
  EXPECT_EQ(ProgressFromEvent(
                event({{ODSProgress, quon::Variant::Make<kind::String16>(quon::types::string16_t(u"42"))}})),
            std::nullopt);
  EXPECT_EQ(ProgressFromEvent(event({{ODSProgress, quon::Variant::Make<kind::DateTime>({420})}})),
            std::nullopt);
  // An empty variant gives no progress, and neither does an event whose only field is not a
  // progress field, even if it holds an integer.
  EXPECT_EQ(ProgressFromEvent(event({{ODSProgress, quon::Variant()}})), std::nullopt);
  EXPECT_EQ(ProgressFromEvent(event({{TaskState, quon::Variant::Make<kind::UInt32>(6)}})), std::nullopt);
}

}  // namespace
}  // namespace vesk::remote_actions
