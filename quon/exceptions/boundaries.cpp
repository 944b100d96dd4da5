// Conversion of exceptions into result codes and their display text in trace records.
#include "quon/exceptions/boundaries.h"

#include <charconv>
#include <locale>
#include <new>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "quon/base/objptr.h"
#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "quon/trace/trace_record.h"

namespace quon {

namespace {

constexpr char kConversionError[] = "<Exception display text conversion error>";

void AppendPrefix(TraceRecord& record, const char* prefix) {
  if (prefix) record.AppendText(prefix);
}

void TraceFrameworkException(ITracer* tracer, std::uint32_t level, const char* prefix,
                             const Exception& exception) noexcept {
  TraceRecordHolder holder;
  if (!TraceEnabled(&holder, tracer, level)) return;
  TraceRecord record;
  record.Begin(&holder);
  AppendPrefix(record, prefix);
  ExceptionDisplayText(record, exception);
  record.Submit();
}

void TraceStandardException(ITracer* tracer, std::uint32_t level, const char* prefix,
                            const std::exception& exception) noexcept {
  TraceRecordHolder holder;
  if (!TraceEnabled(&holder, tracer, level)) return;
  TraceRecord record;
  record.Begin(&holder);
  AppendPrefix(record, prefix);
  record.AppendText(exception.what());
  record.Submit();
}

void AppendAscii(types::string16_t& text, std::string_view ascii) {
  for (const char c : ascii) text.push_back(static_cast<char16_t>(static_cast<unsigned char>(c)));
}

void AppendDecimal(types::string16_t& text, std::int32_t value) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  AppendAscii(text, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

// "<class> - <description>. At <file>(<line>) "; may throw while it grows or converts.
types::string16_t BuildDisplayText(const Exception& exception) {
  types::string16_t text = ConvertUtf8ToUtf16(exception.what());
  text.append(u" - ");
  text.append(exception.GetDescription());
  text.append(u". At ");
  text.append(ConvertUtf8ToUtf16(exception.SourceFile()));
  text.append(u"(");
  AppendDecimal(text, exception.Line());
  text.append(u") ");
  return text;
}

void AppendBytes(TraceRecord& record, const char* bytes, std::size_t length) {
  record.AppendPadded("", 0, bytes, length);
}

void AppendOneDisplayText(TraceRecord& record, const Exception& exception) noexcept {
  try {
    const types::string16_t text = BuildDisplayText(exception);
    const std::string bytes = ConvertUtf16ToUtf8(text.data(), static_cast<std::size_t>(text.size()));
    AppendBytes(record, bytes.data(), bytes.size());
  } catch (const std::bad_cast&) {
    AppendBytes(record, kConversionError, sizeof kConversionError - 1);
  } catch (...) {
    // Out of memory: this exception's text is left out.
  }
}

}  // namespace

namespace detail {

void AppendExceptionText(Exception& exception, const char* text, std::size_t length) {
  const auto& ctype = std::use_facet<std::ctype<wchar_t>>(std::locale());
  std::wstring wide(length, L'\0');
  ctype.widen(text, text + length, wide.data());
  exception.Message().append(ConvertWideToUtf16(wide));
}

}  // namespace detail

result_t CurrentExceptionToResult() noexcept { return CurrentExceptionToResult(nullptr, 0, nullptr); }

result_t CurrentExceptionToResult(ITracer* tracer, std::uint32_t level, const char* prefix) noexcept {
  try {
    throw;
  } catch (const ResultCodeException& exception) {
    TraceFrameworkException(tracer, level, prefix, exception);
    return exception.Code() == sOk ? errUnexpected : exception.Code();
  } catch (const Exception& exception) {
    TraceFrameworkException(tracer, level, prefix, exception);
    return errUnknownException;
  } catch (const std::bad_alloc& exception) {
    TraceStandardException(tracer, level, prefix, exception);
    return errOutOfMemory;
  } catch (const std::length_error& exception) {
    TraceStandardException(tracer, level, prefix, exception);
    return errOutOfMemory;
  } catch (const std::exception& exception) {
    TraceStandardException(tracer, level, prefix, exception);
    return errUnknownException;
  } catch (...) {
    return errUnknownException;
  }
}

result_t HandleObjectException(IServiceLocator* locator, const char* prefix) noexcept {
  objptr_t<ITracer> tracer;
  if (locator && QUON_SUCCEEDED(GetInterface(locator, tracer.Ref())) && tracer)
    return CurrentExceptionToResult(tracer.Get(), traceLevelError, prefix);
  return CurrentExceptionToResult();
}

void ExceptionDisplayText(TraceRecord& record, const Exception& exception) noexcept {
  AppendOneDisplayText(record, exception);
  for (const Exception* nested = exception.NestedException(); nested; nested = nested->NestedException()) {
    record.AppendText(";");
    AppendOneDisplayText(record, *nested);
  }
}

}  // namespace quon
