// Exceptions turned into result codes, their traces and their display texts.
#include "quon/exceptions/boundaries.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>

#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"

namespace {

using quon::result_t;

// Runs `thrower` and converts what it throws with `convert`, inside the handler.
result_t ConvertThrown(const std::function<void()>& thrower, const std::function<result_t()>& convert) {
  try {
    thrower();
  } catch (...) {
    return convert();
  }
  ADD_FAILURE() << "nothing was thrown";
  return quon::sOk;
}

struct MappingCase {
  const char* name;
  std::function<void()> thrower;
  result_t expected;
  const char* trace;  // null: nothing is traced
};

TEST(CurrentExceptionToResultTest, MapsEachKindToItsResultAndTrace) {
  const MappingCase cases[] = {
      {"result code", [] { throw quon::ResultCodeException("r.cpp", 4, quon::errNotFound, u"Gone"); },
       quon::errNotFound, "P: ResultCodeException - Gone: 0x8000004c (Not found). At r.cpp(4) "},
      {"result code zero", [] { throw quon::ResultCodeException("r.cpp", 5, quon::sOk, u""); },
       quon::errUnexpected, "P: ResultCodeException - 0x00000000 (No error). At r.cpp(5) "},
      {"positive code", [] { throw quon::CheckResultFailedException("r.cpp", 6, quon::sFalse); },
       quon::sFalse, "P: CheckResultFailedException - 0x00000001 (False). At r.cpp(6) "},
      {"interface", [] { throw quon::GetInterfaceException(0x6ef3329b, "objclient", 55, quon::errNotFound); },
       quon::errNotFound,
       "P: GetInterfaceException - 0x8000004c (Not found): iid:0x6ef3329b. At objclient(55) "},
      {"framework without code", [] { throw quon::CheckFailedException("c.cpp", 7, u"No task"); },
       quon::errUnknownException, "P: CheckFailedException - No task. At c.cpp(7) "},
      {"bad_alloc", [] { throw std::bad_alloc(); }, quon::errOutOfMemory, "P: std::bad_alloc"},
      {"length_error", [] { throw std::length_error("too long"); }, quon::errOutOfMemory, "P: too long"},
      {"runtime_error", [] { throw std::runtime_error("broken"); }, quon::errUnknownException, "P: broken"},
      {"integer", [] { throw 42; }, quon::errUnknownException, nullptr},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertThrown(c.thrower, [] { return quon::CurrentExceptionToResult(); }), c.expected);

    test_support::RecordingTracer tracer;
    EXPECT_EQ(ConvertThrown(c.thrower, [&] { return quon::CurrentExceptionToResult(&tracer, 300, "P: "); }),
              c.expected);
    const auto records = tracer.Records();
    if (!c.trace) {
      EXPECT_TRUE(records.empty());
      EXPECT_TRUE(tracer.Reservations().empty());
      continue;
    }
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], c.trace);
    EXPECT_EQ(tracer.Reservations().at(0).level, 300u);
  }
}

TEST(CurrentExceptionToResultTest, NullPrefixPrintsNothingAndRefusedLevelKeepsResult) {
  test_support::RecordingTracer tracer;
  const auto thrower = [] { throw std::runtime_error("broken"); };
  EXPECT_EQ(ConvertThrown(thrower, [&] { return quon::CurrentExceptionToResult(&tracer, 300, nullptr); }),
            quon::errUnknownException);
  tracer.AcceptUpTo(200);
  EXPECT_EQ(ConvertThrown(thrower, [&] { return quon::CurrentExceptionToResult(&tracer, 300, "P: "); }),
            quon::errUnknownException);
  EXPECT_EQ(tracer.Records(), std::vector<std::string>{"broken"});
}

TEST(HandleObjectExceptionTest, TracesThroughTheLocatorsTracerOnlyWhenThereIsOne) {
  const auto thrower = [] {
    throw quon::AppendExceptionText(
        quon::CheckResultFailedException("task.cpp", 62, quon::errInvalidArgument), "Cannot get task info");
  };
  const char* prefix = "Exception during object construction: ";

  test_support::RecordingTracer tracer;
  test_support::FakeServiceLocator withTracer;
  withTracer.Register(&tracer);
  EXPECT_EQ(ConvertThrown(thrower, [&] { return quon::HandleObjectException(&withTracer, prefix); }),
            quon::errInvalidArgument);
  EXPECT_EQ(tracer.Records(),
            std::vector<std::string>{
                "Exception during object construction: CheckResultFailedException - Cannot get "
                "task info: 0x80000046 (Invalid argument). At task.cpp(62) "});
  EXPECT_EQ(tracer.Reservations().at(0).level, 300u);
  EXPECT_EQ(tracer.References(), 0);

  test_support::FakeServiceLocator withoutTracer;
  EXPECT_EQ(ConvertThrown(thrower, [&] { return quon::HandleObjectException(&withoutTracer, prefix); }),
            quon::errInvalidArgument);
  EXPECT_EQ(withoutTracer.Lookups(quon::ITracer::IID), 1);
  EXPECT_EQ(ConvertThrown(thrower, [&] { return quon::HandleObjectException(nullptr, prefix); }),
            quon::errInvalidArgument);
}

// Traces `exception` alone through a fresh record and returns the record's text.
std::string DisplayText(const quon::Exception& exception) {
  test_support::RecordingTracer tracer;
  quon::TraceRecordHolder holder;
  if (!quon::TraceEnabled(&holder, &tracer, 300)) return "<refused>";
  quon::TraceRecord record;
  record.Begin(&holder);
  quon::ExceptionDisplayText(record, exception);
  record.Submit();
  return tracer.Records().at(0);
}

TEST(ExceptionDisplayTextTest, NestedExceptionsFollowAfterSemicolons) {
  quon::SystemException outer("outer.cpp", 10, quon::errNotFound, u"Outer");
  auto middle = std::make_unique<quon::CheckFailedException>("middle.cpp", 20, u"Middle");
  middle->SetNestedException(
      std::make_unique<quon::CheckResultFailedException>("inner.cpp", 30, quon::eFail));
  outer.SetNestedException(std::move(middle));

  EXPECT_EQ(DisplayText(outer),
            "SystemException - Outer: 0x8000004c (Not found). At outer.cpp(10) ;"
            "CheckFailedException - Middle. At middle.cpp(20) ;"
            "CheckResultFailedException - 0x8000004b (Unspecified error). At inner.cpp(30) ");
}

// Sets LC_CTYPE for one test and puts the former one back.
class CtypeLocale {
 public:
  explicit CtypeLocale(const char* name) : former_(std::setlocale(LC_CTYPE, nullptr)) {
    ok_ = std::setlocale(LC_CTYPE, name) != nullptr;
  }
  ~CtypeLocale() { std::setlocale(LC_CTYPE, former_.c_str()); }
  bool ok() const { return ok_; }

 private:
  std::string former_;
  bool ok_ = false;
};

TEST(ExceptionDisplayTextTest, UnencodableCharacterReplacesOnlyThatExceptionsText) {
  quon::CheckFailedException outer("outer.cpp", 1, u"caf\u00e9");
  outer.SetNestedException(std::make_unique<quon::CheckFailedException>("inner.cpp", 2, u"plain"));
  {
    const CtypeLocale locale("C");
    ASSERT_TRUE(locale.ok());
    EXPECT_EQ(DisplayText(outer),
              "<Exception display text conversion error>;CheckFailedException - plain. At inner.cpp(2) ");
  }
  const CtypeLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  EXPECT_EQ(
      DisplayText(outer),
      "CheckFailedException - caf\xc3\xa9. At outer.cpp(1) ;CheckFailedException - plain. At inner.cpp(2) ");
}

TEST(ExceptionDisplayTextTest, UnpairedSurrogateIsAConversionError) {
  const CtypeLocale locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  const char16_t message[] = {u'x', 0xd83d, 0};
  EXPECT_EQ(DisplayText(quon::CheckFailedException("f.cpp", 1, message)),
            "<Exception display text conversion error>");
}

TEST(AppendExceptionTextTest, AppendsToTheSameExceptionAndThrowsItsKind) {
  quon::CheckFailedException exception("f.cpp", 1, u"Cannot ");
  quon::CheckFailedException& same = quon::AppendExceptionText(exception, "open");
  EXPECT_EQ(&same, &exception);
  EXPECT_EQ(exception.Message(), u"Cannot open");

  const auto failing = [] { QUON_THROW_IF_FAILED(quon::errNotFound, "Cannot get task info"); };
  try {
    failing();
    ADD_FAILURE() << "nothing was thrown";
  } catch (const quon::CheckResultFailedException& thrown) {
    EXPECT_EQ(thrown.Code(), quon::errNotFound);
    EXPECT_EQ(thrown.Message(), u"Cannot get task info");
    EXPECT_STREQ(thrown.SourceFile(), __FILE__);
  }
  EXPECT_NO_THROW(QUON_THROW_IF_FAILED(quon::sFalse, "not a failure"));
}

TEST(CatchAllToResultTest, PassesResultsThroughAndTurnsExceptionsIntoResults) {
  EXPECT_EQ(quon::CatchAllToResult([] { return quon::sFalse; }), quon::sFalse);
  EXPECT_EQ(quon::CatchAllToResult([]() -> result_t { throw std::bad_alloc(); }), quon::errOutOfMemory);
  EXPECT_EQ(quon::CatchAllToResult(
                []() -> result_t { throw quon::CheckResultFailedException("f", 1, quon::eFail); }),
            quon::eFail);
}

}  // namespace
