// Trace records: a level check against the tracer, then a record built in the tracer's own buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "quon/base/interfaces.h"

namespace quon {

constexpr std::uint32_t traceLevelError = 300;    // errors and failed checks
constexpr std::uint32_t traceLevelWarning = 500;  // unexpected input
constexpr std::uint32_t traceLevelNotice = 700;   // notices
constexpr std::uint32_t traceLevelDetail = 800;   // details: entries, command lines, values
constexpr std::uint32_t traceLevelGrow = 1000;    // passed to ReserveRecord when a record grows

// Turns a result code into its name; ResultCodeName is the one in use.
using ResultNameFormatter = std::string_view (*)(result_t code);

// A result code for TraceRecord::AppendResult; without a formatter only the code is written.
struct TraceResult {
  result_t code;
  ResultNameFormatter formatter = nullptr;
};

// Where a check failed, for TraceRecord::AppendCheckLocation.
struct TraceCheckLocation {
  const char* file;
  std::int32_t line;
  const char* expression;
  const char* check;
};

// Asks `tracer` for a record at `level`; answers `holder` when one may be written, else null.
TraceRecordHolder* TraceEnabled(TraceRecordHolder* holder, ITracer* tracer, std::uint32_t level);

// Writer over a granted holder. Never throws: records are also written from exception handlers.
// A refused growth empties the record; later pieces start over in the same record.
class TraceRecord {
 public:
  // Format flags, with the values of the standard stream flags.
  static constexpr std::uint32_t flagSkipWhitespace = 0x1000;
  static constexpr std::uint32_t flagDecimal = 0x2;
  static constexpr std::uint32_t flagHexadecimal = 0x8;
  static constexpr std::uint32_t flagOctal = 0x40;
  static constexpr std::uint32_t baseField = flagDecimal | flagHexadecimal | flagOctal;
  static constexpr std::uint32_t flagShowBase = 0x200;
  static constexpr std::uint32_t flagInternal = 0x10;
  static constexpr std::uint32_t flagLeft = 0x20;
  static constexpr std::uint32_t flagRight = 0x80;
  static constexpr std::uint32_t adjustField = flagInternal | flagLeft | flagRight;
  static constexpr std::uint32_t initialFlags = flagSkipWhitespace | flagDecimal;
  static constexpr std::size_t initialCapacity = 512;

  void Begin(TraceRecordHolder* holder);

  // The general append: the fill of a pending width goes before, between or after the two pieces.
  TraceRecord& AppendPadded(const char* prefix, std::size_t prefixLength, const char* text,
                            std::size_t textLength);
  // A null text appends "(null)".
  TraceRecord& AppendText(const char* text);
  TraceRecord& AppendText(std::string_view text);
  TraceRecord& AppendInt(std::int32_t value);
  TraceRecord& AppendResult(const TraceResult& result);
  TraceRecord& AppendCheckLocation(const TraceCheckLocation& location);
  // UTF-16 written as UTF-8; a pending width counts UTF-16 units. A null text appends nothing.
  TraceRecord& AppendUtf16(const char16_t* text, std::size_t units);
  TraceRecord& AppendUtf16(const char16_t* text);
  // Appends `character` `count` times when it is one byte in the narrow character set.
  TraceRecord& AppendFill(std::size_t count, wchar_t character);

  // Hands the record to the tracer; does nothing when the holder has no buffer.
  void Submit();

  std::uint32_t Flags() const { return flags_; }
  TraceRecord& SetFlags(std::uint32_t flags) {
    flags_ = flags;
    return *this;
  }
  // Replaces the bits of `mask` by those of `flags`, as setf(flags, mask) does on a stream.
  TraceRecord& SetFlags(std::uint32_t flags, std::uint32_t mask) {
    flags_ = (flags_ & ~mask) | (flags & mask);
    return *this;
  }
  TraceRecord& SetWidth(std::int32_t width) {
    width_ = width;
    return *this;
  }
  char Fill() const { return fill_; }
  TraceRecord& SetFill(char fill) {
    fill_ = fill;
    return *this;
  }

  const char* Data() const { return data_; }
  std::size_t Length() const { return length_; }

 private:
  // Makes room for `bytes` more; false when the tracer refused to grow the buffer.
  bool Reserve(std::size_t bytes);
  void Write(const char* bytes, std::size_t count);
  void WriteRepeated(std::size_t count, char byte);

  TraceRecordHolder* holder_ = nullptr;
  char* data_ = nullptr;
  std::size_t capacity_ = 0;
  std::size_t length_ = 0;
  std::uint32_t flags_ = initialFlags;
  std::int32_t width_ = 0;
  char fill_ = ' ';
};

// Traces "<file>:<line>(<expression>),(<check>) failed: result = 0x... (name)<message>".
void TraceFailedCheck(ITracer* tracer, std::uint32_t level, const TraceCheckLocation& location,
                      result_t result, std::string_view message);

// Returns `result`, tracing it at the error level first when it is a failure.
result_t TraceIfFailed(ITracer* tracer, result_t result, const TraceCheckLocation& location,
                       std::string_view message);

namespace detail {

// The tracer that drops everything: no reference counting, every record refused.
class NullTracer final : public ITracer {
 public:
  std::uint32_t AddRef() override { return 10; }
  std::uint32_t Release() override { return 10; }
  result_t QueryInterface(iid_t iid, void** object) override;
  result_t ReserveRecord(std::uint32_t level, TraceRecordHolder* holder, std::size_t size) override;
  result_t SubmitRecord(char* buffer, std::size_t length) override;

  // The one instance handed out by code that has no framework tracer.
  static NullTracer* Instance();
};

}  // namespace detail

}  // namespace quon

// Evaluates `expression` once and yields its result; a failure is traced as a failed check at level 300.
#define QUON_TRACE_IF_FAILED(tracer, expression, message) \
  ::quon::TraceIfFailed(                                  \
      (tracer), (expression),                             \
      ::quon::TraceCheckLocation{__FILE__, __LINE__, #expression, "QUON_SUCCEEDED(_result)"}, (message))
