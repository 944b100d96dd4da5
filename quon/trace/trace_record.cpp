// Trace record writer: growth through the tracer, padding by the stream-like format state.
#include "quon/trace/trace_record.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

#include "quon/result/codes.h"
#include "quon/result/digits.h"
#include "quon/result/result_codes.h"

namespace quon {

namespace {

constexpr std::string_view kNullText = "(null)";

// The single byte of `character` in the narrow character set, or -1 when it takes more or none.
int NarrowByte(wchar_t character) {
  const int byte = std::wctob(static_cast<std::wint_t>(character));
  return byte == EOF ? -1 : byte;
}

bool IsHighSurrogate(char16_t unit) { return unit >= 0xd800 && unit <= 0xdbff; }
bool IsLowSurrogate(char16_t unit) { return unit >= 0xdc00 && unit <= 0xdfff; }

bool StartsPair(const char16_t* text, std::size_t index, std::size_t units) {
  return IsHighSurrogate(text[index]) && index + 1 < units && IsLowSurrogate(text[index + 1]);
}

std::size_t Utf8Length(const char16_t* text, std::size_t units) {
  std::size_t bytes = 0;
  for (std::size_t i = 0; i < units; ++i) {
    if (StartsPair(text, i, units)) {
      bytes += 4;
      ++i;
    } else {
      bytes += text[i] < 0x80 ? 1 : text[i] < 0x800 ? 2 : 3;
    }
  }
  return bytes;
}

// Encodes into `out`, which has room for Utf8Length bytes; unpaired surrogates keep their own value.
void EncodeUtf8(const char16_t* text, std::size_t units, char* out) {
  for (std::size_t i = 0; i < units; ++i) {
    char32_t point = text[i];
    if (StartsPair(text, i, units)) {
      point = 0x10000 + ((point - 0xd800) << 10) + (text[i + 1] - 0xdc00);
      ++i;
    }
    if (point < 0x80) {
      *out++ = static_cast<char>(point);
    } else if (point < 0x800) {
      *out++ = static_cast<char>(0xc0 | (point >> 6));
      *out++ = static_cast<char>(0x80 | (point & 0x3f));
    } else if (point < 0x10000) {
      *out++ = static_cast<char>(0xe0 | (point >> 12));
      *out++ = static_cast<char>(0x80 | ((point >> 6) & 0x3f));
      *out++ = static_cast<char>(0x80 | (point & 0x3f));
    } else {
      *out++ = static_cast<char>(0xf0 | (point >> 18));
      *out++ = static_cast<char>(0x80 | ((point >> 12) & 0x3f));
      *out++ = static_cast<char>(0x80 | ((point >> 6) & 0x3f));
      *out++ = static_cast<char>(0x80 | (point & 0x3f));
    }
  }
}

}  // namespace

TraceRecordHolder* TraceEnabled(TraceRecordHolder* holder, ITracer* tracer, std::uint32_t level) {
  if (tracer == nullptr) return nullptr;
  holder->buffer = nullptr;
  if (tracer->ReserveRecord(level, holder, TraceRecord::initialCapacity) != sOk || holder->buffer == nullptr)
    return nullptr;
  holder->tracer = tracer;
  return holder;
}

void TraceRecord::Begin(TraceRecordHolder* holder) {
  holder_ = holder;
  data_ = holder->buffer;
  capacity_ = initialCapacity;
  length_ = 0;
  flags_ = initialFlags;
  width_ = 0;
  fill_ = ' ';
}

bool TraceRecord::Reserve(std::size_t bytes) {
  const std::size_t needed = length_ + bytes;
  if (needed <= capacity_) return true;
  // A submitted record has nothing left to grow.
  if (holder_ == nullptr || holder_->buffer == nullptr) return false;
  const std::size_t size = std::max(2 * capacity_, needed);
  ITracer* tracer = holder_->tracer;
  if (tracer->ReserveRecord(traceLevelGrow, holder_, size) != sOk || holder_->buffer == nullptr) {
    length_ = 0;
    capacity_ = 0;
    return false;
  }
  capacity_ = size;
  data_ = holder_->buffer;
  return true;
}

void TraceRecord::Write(const char* bytes, std::size_t count) {
  if (count == 0 || !Reserve(count)) return;
  std::memcpy(data_ + length_, bytes, count);
  length_ += count;
}

void TraceRecord::WriteRepeated(std::size_t count, char byte) {
  if (count == 0 || !Reserve(count)) return;
  std::memset(data_ + length_, static_cast<unsigned char>(byte), count);
  length_ += count;
}

TraceRecord& TraceRecord::AppendPadded(const char* prefix, std::size_t prefixLength, const char* text,
                                       std::size_t textLength) {
  const std::size_t total = prefixLength + textLength;
  const std::size_t padding = width_ > 0 && static_cast<std::size_t>(width_) > total ? width_ - total : 0;
  width_ = 0;
  const std::uint32_t adjust = flags_ & adjustField;
  if (adjust == flagLeft) {
    Write(prefix, prefixLength);
    Write(text, textLength);
    WriteRepeated(padding, fill_);
  } else if (adjust == flagInternal) {
    Write(prefix, prefixLength);
    WriteRepeated(padding, fill_);
    Write(text, textLength);
  } else {
    WriteRepeated(padding, fill_);
    Write(prefix, prefixLength);
    Write(text, textLength);
  }
  return *this;
}

TraceRecord& TraceRecord::AppendText(const char* text) {
  return AppendText(text == nullptr ? kNullText : std::string_view(text));
}

TraceRecord& TraceRecord::AppendText(std::string_view text) {
  return AppendPadded(nullptr, 0, text.data(), text.size());
}

TraceRecord& TraceRecord::AppendInt(std::int32_t value) {
  const std::uint32_t base = flags_ & baseField;
  const bool showBase = (flags_ & flagShowBase) != 0;
  const auto bits = static_cast<std::uint32_t>(value);
  DigitBuffer room;
  std::string_view prefix;
  std::string_view digits;
  if (base == flagHexadecimal) {
    prefix = showBase ? "0x" : "";
    digits = FormatDigits(bits, 16, room);
  } else if (base == flagOctal) {
    prefix = showBase ? "0" : "";
    digits = FormatDigits(bits, 8, room);
  } else {
    prefix = value < 0 ? "-" : "";
    digits = FormatDigits(value < 0 ? 0u - bits : bits, 10, room);
  }
  return AppendPadded(prefix.data(), prefix.size(), digits.data(), digits.size());
}

TraceRecord& TraceRecord::AppendResult(const TraceResult& result) {
  AppendPadded("0x", 2, nullptr, 0);
  DigitBuffer room;
  const std::string_view digits = FormatDigits(static_cast<std::uint32_t>(result.code), 16, room);
  const int zero = NarrowByte(L'0');
  if (zero >= 0 && digits.size() < 8) WriteRepeated(8 - digits.size(), static_cast<char>(zero));
  Write(digits.data(), digits.size());
  const std::string_view name = result.formatter ? result.formatter(result.code) : std::string_view();
  if (!name.empty()) {
    Write(" (", 2);
    Write(name.data(), name.size());
    Write(")", 1);
  }
  return *this;
}

TraceRecord& TraceRecord::AppendCheckLocation(const TraceCheckLocation& location) {
  AppendText(location.file).AppendText(":").AppendInt(location.line).AppendText("(");
  return AppendText(location.expression)
      .AppendText("),(")
      .AppendText(location.check)
      .AppendText(") failed: ");
}

TraceRecord& TraceRecord::AppendUtf16(const char16_t* text, std::size_t units) {
  if (text == nullptr) units = 0;
  const std::size_t padding = width_ > 0 && static_cast<std::size_t>(width_) > units ? width_ - units : 0;
  width_ = 0;
  const bool padAfter = (flags_ & adjustField) == flagLeft;
  if (!padAfter) WriteRepeated(padding, fill_);
  const std::size_t bytes = Utf8Length(text, units);
  if (bytes != 0 && Reserve(bytes)) {
    EncodeUtf8(text, units, data_ + length_);
    length_ += bytes;
  }
  if (padAfter) WriteRepeated(padding, fill_);
  return *this;
}

TraceRecord& TraceRecord::AppendUtf16(const char16_t* text) {
  return AppendUtf16(text, text == nullptr ? 0 : std::char_traits<char16_t>::length(text));
}

TraceRecord& TraceRecord::AppendFill(std::size_t count, wchar_t character) {
  const int byte = NarrowByte(character);
  if (byte < 0) return *this;
  const char narrow = static_cast<char>(byte);
  for (std::size_t i = 0; i < count; ++i) Write(&narrow, 1);
  return *this;
}

void TraceRecord::Submit() {
  data_ = nullptr;
  if (holder_ == nullptr || holder_->buffer == nullptr) return;
  char* buffer = holder_->buffer;
  holder_->buffer = nullptr;
  holder_->tracer->SubmitRecord(buffer, length_);
  length_ = 0;
  capacity_ = 0;
}

void TraceFailedCheck(ITracer* tracer, std::uint32_t level, const TraceCheckLocation& location,
                      result_t result, std::string_view message) {
  TraceRecordHolder holder;
  if (TraceEnabled(&holder, tracer, level) == nullptr) return;
  TraceRecord record;
  record.Begin(&holder);
  record.AppendCheckLocation(location).AppendText("result = ").AppendResult({result, ResultCodeName});
  record.AppendText(message).Submit();
}

result_t TraceIfFailed(ITracer* tracer, result_t result, const TraceCheckLocation& location,
                       std::string_view message) {
  if (QUON_FAILED(result)) TraceFailedCheck(tracer, traceLevelError, location, result, message);
  return result;
}

namespace detail {

result_t NullTracer::QueryInterface(iid_t iid, void** object) {
  if (iid == IObject::IID || iid == ITracer::IID) {
    *object = static_cast<ITracer*>(this);
    return sOk;
  }
  *object = nullptr;
  return errInterfaceNotSupported;
}

result_t NullTracer::ReserveRecord(std::uint32_t, TraceRecordHolder*, std::size_t) { return errNotSupported; }

result_t NullTracer::SubmitRecord(char*, std::size_t) { return errNotSupported; }

NullTracer* NullTracer::Instance() {
  static NullTracer instance;
  return &instance;
}

}  // namespace detail

}  // namespace quon
