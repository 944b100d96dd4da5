// Trace records: level check, layout, padding, growth and the null tracer.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "quon/result/codes.h"
#include "quon/result/result_codes.h"
#include "quon/trace/trace_record.h"
#include "test_support/recording_tracer.h"

namespace {

using quon::TraceRecord;
using test_support::RecordingTracer;

// Opens a record at the error level, lets `build` write it and submits it.
template <class Build>
void Trace(RecordingTracer& tracer, Build build) {
  quon::TraceRecordHolder holder;
  ASSERT_NE(quon::TraceEnabled(&holder, &tracer, quon::traceLevelError), nullptr);
  TraceRecord record;
  record.Begin(&holder);
  build(record);
  record.Submit();
}

template <class Build>
std::string Traced(Build build) {
  RecordingTracer tracer;
  Trace(tracer, build);
  const auto records = tracer.Records();
  const std::string count = std::to_string(records.size());
  return records.size() == 1 ? records[0] : "<" + count + " records>";
}

TEST(TraceEnabled, RefusedLevelOnlyAsksTheTracer) {
  RecordingTracer tracer;
  tracer.AcceptUpTo(quon::traceLevelError);
  quon::TraceRecordHolder holder;
  EXPECT_EQ(quon::TraceEnabled(&holder, &tracer, quon::traceLevelDetail), nullptr);
  ASSERT_EQ(tracer.Reservations().size(), 1u);
  EXPECT_EQ(tracer.Reservations()[0].level, quon::traceLevelDetail);
  EXPECT_EQ(tracer.Reservations()[0].size, 512u);
  EXPECT_TRUE(tracer.Records().empty());

  EXPECT_EQ(quon::TraceEnabled(&holder, &tracer, quon::traceLevelError), &holder);
  EXPECT_EQ(holder.tracer, &tracer);
  TraceRecord record;
  record.Begin(&holder);
  record.Submit();
  EXPECT_EQ(tracer.Records(), std::vector<std::string>{""});
}

TEST(TraceEnabled, NoTracerAndTheNullTracerGiveNoRecord) {
  quon::TraceRecordHolder holder;
  EXPECT_EQ(quon::TraceEnabled(&holder, nullptr, quon::traceLevelError), nullptr);
  EXPECT_EQ(quon::TraceEnabled(&holder, quon::detail::NullTracer::Instance(), quon::traceLevelError),
            nullptr);
  EXPECT_EQ(holder.buffer, nullptr);
}

TEST(NullTracer, AnswersItselfForTracerIdentifiersAndRefusesRecords) {
  quon::detail::NullTracer* tracer = quon::detail::NullTracer::Instance();
  EXPECT_EQ(tracer, quon::detail::NullTracer::Instance());
  EXPECT_EQ(tracer->AddRef(), 10u);
  EXPECT_EQ(tracer->Release(), 10u);
  void* object = nullptr;
  EXPECT_EQ(tracer->QueryInterface(0, &object), quon::sOk);
  EXPECT_EQ(object, static_cast<quon::ITracer*>(tracer));
  object = nullptr;
  EXPECT_EQ(tracer->QueryInterface(quon::ITracer::IID, &object), quon::sOk);
  EXPECT_EQ(object, static_cast<quon::ITracer*>(tracer));
  EXPECT_EQ(tracer->QueryInterface(quon::IAllocator::IID, &object), quon::errInterfaceNotSupported);
  EXPECT_EQ(object, nullptr);
  quon::TraceRecordHolder holder;
  EXPECT_EQ(tracer->ReserveRecord(quon::traceLevelError, &holder, 512), quon::errNotSupported);
  EXPECT_EQ(tracer->SubmitRecord(nullptr, 0), quon::errNotSupported);
}

TEST(TraceRecord, FailedCheckReadsLocationResultAndMessage) {
  RecordingTracer tracer;
  quon::TraceFailedCheck(&tracer, quon::traceLevelError,
                         {"control/controller.cpp", 145, "quon::eFail", "QUON_SUCCEEDED(_result)"},
                         quon::eFail, "Cannot start");
  EXPECT_EQ(tracer.Joined(),
            "control/controller.cpp:145(quon::eFail),(QUON_SUCCEEDED(_result)) failed: "
            "result = 0x8000004b (Unspecified error)Cannot start\n");

  EXPECT_EQ(Traced([](TraceRecord& r) {
              r.AppendCheckLocation({nullptr, -3, nullptr, nullptr});
            }),
            "(null):-3((null)),((null)) failed: ");
}

TEST(TraceRecord, TraceIfFailedTracesOnlyFailuresAndPassesTheResultOn) {
  RecordingTracer tracer;
  EXPECT_EQ(QUON_TRACE_IF_FAILED(&tracer, quon::MakeResult(0x2d280002), "product code"),
            quon::MakeResult(0x2d280002));
  EXPECT_TRUE(tracer.Records().empty());

  const int line = __LINE__ + 1;
  EXPECT_EQ(QUON_TRACE_IF_FAILED(&tracer, quon::ErrnoToResultCode(2), " while opening"),
            quon::errFileNotFound);
  EXPECT_EQ(tracer.Joined(), std::string(__FILE__) + ":" + std::to_string(line) +
                                 "(quon::ErrnoToResultCode(2)),(QUON_SUCCEEDED(_result)) failed: "
                                 "result = 0x80010102 (File not found) while opening\n");
  EXPECT_EQ(tracer.Reservations()[0].level, quon::traceLevelError);
}

TEST(TraceRecord, AppendsIntegersByTheFormatFlags) {
  struct Case {
    std::int32_t value;
    std::uint32_t base;
    bool showBase;
    std::string expected;
  } cases[] = {
      {-1, TraceRecord::flagDecimal, false, "-1"},
      {-1, TraceRecord::flagHexadecimal, false, "ffffffff"},
      {-1, TraceRecord::flagHexadecimal, true, "0xffffffff"},
      {8, TraceRecord::flagOctal, false, "10"},
      {8, TraceRecord::flagOctal, true, "010"},
      {0, TraceRecord::flagDecimal, false, "0"},
      {0, TraceRecord::flagHexadecimal, false, "0"},
      {INT_MIN, TraceRecord::flagDecimal, true, "-2147483648"},
      {42, 0, false, "42"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Traced([&](TraceRecord& r) {
                r.SetFlags(c.base | (c.showBase ? TraceRecord::flagShowBase : 0),
                           TraceRecord::baseField | TraceRecord::flagShowBase);
                r.AppendInt(c.value);
              }),
              c.expected)
        << c.value;
  }
}

TEST(TraceRecord, PadsOnePieceByAdjustmentThenResetsTheWidth) {
  EXPECT_EQ(Traced([](TraceRecord& r) {
              r.SetFlags(TraceRecord::flagLeft, TraceRecord::adjustField).SetWidth(10);
              r.AppendText("abc").AppendText("|");
            }),
            "abc       |");
  EXPECT_EQ(Traced([](TraceRecord& r) { r.SetWidth(5).AppendText("ab").AppendText("cd"); }), "   abcd");
  EXPECT_EQ(Traced([](TraceRecord& r) {
              r.SetFlags(TraceRecord::flagInternal, TraceRecord::adjustField).SetWidth(5).SetFill('0');
              r.AppendInt(-5);
            }),
            "-0005");
  EXPECT_EQ(
      Traced([](TraceRecord& r) {
        r.SetFlags(TraceRecord::flagInternal | TraceRecord::flagHexadecimal | TraceRecord::flagShowBase);
        r.SetWidth(8).SetFill('0').AppendInt(255);
      }),
      "0x0000ff");
  EXPECT_EQ(Traced([](TraceRecord& r) { r.SetWidth(2).AppendText("longer"); }), "longer");
}

TEST(TraceRecord, AppendsResultsWithZeroFilledDigitsAndName) {
  struct Case {
    std::uint32_t code;
    quon::ResultNameFormatter formatter;
    std::string expected;
  } cases[] = {
      {0x00000000, quon::ResultCodeName, "0x00000000 (No error)"},
      {0x80000046, quon::ResultCodeName, "0x80000046 (Invalid argument)"},
      {0x2d280002, quon::ResultCodeName, "0x2d280002 (Unknown result code)"},
      {0x00000001, nullptr, "0x00000001"},
      {0x00000001, [](quon::result_t) { return std::string_view(); }, "0x00000001"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Traced([&](TraceRecord& r) {
                r.AppendResult({quon::MakeResult(c.code), c.formatter});
              }),
              c.expected);

  EXPECT_EQ(Traced([](TraceRecord& r) {
              r.SetWidth(4).AppendResult({0x10, nullptr});
            }),
            "  0x00000010")
      << "a pending width pads the 0x alone";
}

TEST(TraceRecord, GrowsByDoublingOrToTheNeededSize) {
  RecordingTracer tracer;
  const std::string first(500, 'a');
  const std::string large(3000, 'c');
  Trace(tracer,
        [&](TraceRecord& r) { r.AppendText(first).AppendText(std::string(20, 'b')).AppendText(large); });
  const auto reservations = tracer.Reservations();
  ASSERT_EQ(reservations.size(), 3u);
  EXPECT_EQ(reservations[1].level, quon::traceLevelGrow);
  EXPECT_EQ(reservations[1].size, 1024u);
  EXPECT_EQ(reservations[2].size, 3520u);
  EXPECT_EQ(tracer.Records(), std::vector<std::string>{first + std::string(20, 'b') + large});
}

TEST(TraceRecord, RefusedGrowthDropsTheTextAndLaterPiecesStartOver) {
  RecordingTracer tracer;
  Trace(tracer, [&](TraceRecord& r) {
    r.AppendText(std::string(500, 'a'));
    tracer.RefuseGrowth();
    r.AppendText(std::string(20, 'b'));
    EXPECT_EQ(r.Length(), 0u);
    r.AppendUtf16(u"lost");
    tracer.RefuseGrowth(false);
    r.AppendText("tail");
  });
  EXPECT_EQ(tracer.Records(), std::vector<std::string>{"tail"});
  EXPECT_EQ(tracer.Reservations().back().size, 4u);
}

TEST(TraceRecord, WritesUtf16AsUtf8KeepingUnpairedSurrogates) {
  struct Case {
    std::u16string text;
    std::string expected;
  } cases[] = {
      {u"A\u00e9\u20ac", "A\xc3\xa9\xe2\x82\xac"},
      {u"\U0001F600", "\xf0\x9f\x98\x80"},
      {{0xd800, 0x0041},
       "\xed\xa0\x80"
       "A"},
      {{0xdc00, 0xd800}, "\xed\xb0\x80\xed\xa0\x80"},
      {{0x0041, 0xdbff}, "A\xed\xaf\xbf"},
      {u"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Traced([&](TraceRecord& r) { r.AppendUtf16(c.text.data(), c.text.size()); }), c.expected);

  EXPECT_EQ(Traced([](TraceRecord& r) { r.AppendUtf16(u"z\u00e9").AppendUtf16(nullptr); }), "z\xc3\xa9");
  EXPECT_EQ(Traced([](TraceRecord& r) { r.SetWidth(4).AppendUtf16(u"\U0001F600"); }), "  \xf0\x9f\x98\x80")
      << "the width counts UTF-16 units";
  EXPECT_EQ(Traced([](TraceRecord& r) {
              r.SetFlags(TraceRecord::flagLeft, TraceRecord::adjustField).SetWidth(3).AppendUtf16(u"\u00e9");
            }),
            "\xc3\xa9  ");
}

TEST(TraceRecord, FillsWithNarrowCharactersOnly) {
  EXPECT_EQ(Traced([](TraceRecord& r) { r.AppendFill(3, L'-').AppendFill(0, L'x'); }), "---");
  EXPECT_EQ(Traced([](TraceRecord& r) { r.AppendFill(2, L'\0'); }), std::string(2, '\0'));
  EXPECT_EQ(Traced([](TraceRecord& r) { r.AppendFill(2, L'\x20ac'); }), "")
      << "no single byte in the C locale";
}

TEST(TraceRecord, SubmitsOnceAndIgnoresAppendsAfterwards) {
  RecordingTracer tracer;
  quon::TraceRecordHolder holder;
  ASSERT_NE(quon::TraceEnabled(&holder, &tracer, quon::traceLevelDetail), nullptr);
  TraceRecord record;
  record.Begin(&holder);
  record.AppendText("once");
  record.Submit();
  EXPECT_EQ(holder.buffer, nullptr);
  record.AppendText("after");
  record.Submit();
  EXPECT_EQ(tracer.Records(), std::vector<std::string>{"once"});
  EXPECT_EQ(tracer.Reservations().size(), 1u);
}

}  // namespace
