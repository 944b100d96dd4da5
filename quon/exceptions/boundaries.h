// Where exceptions meet result codes: texts appended at throw sites, the conversion of the exception in
// flight into a result_t (silently or traced), the catch-all of object creation and of interface methods.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "quon/exceptions/exceptions.h"

namespace quon {

class TraceRecord;

namespace detail {
void AppendExceptionText(Exception& exception, const char* text, std::size_t length);
}  // namespace detail

// Appends a fixed text to the exception's message and hands the same exception back, so that a throw
// site reads: throw AppendExceptionText(CheckResultFailedException(__FILE__, __LINE__, r), "Cannot ...").
// May throw std::bad_alloc or std::length_error while the message grows.
template <class E, std::size_t N>
requires std::derived_from<std::remove_cvref_t<E>, Exception> E &&
    AppendExceptionText(E&& exception, const char (&text)[N]) {
  detail::AppendExceptionText(exception, text, N - 1);
  return std::forward<E>(exception);
}

// The result of the exception being handled; call it only inside a handler.
result_t CurrentExceptionToResult() noexcept;

// As above, after tracing the exception at `level` behind `prefix` (null prints as nothing).
result_t CurrentExceptionToResult(ITracer* tracer, std::uint32_t level, const char* prefix) noexcept;

// The catch-all of object creators: traces at level 300 through the locator's tracer when there is one.
result_t HandleObjectException(IServiceLocator* locator, const char* prefix) noexcept;

// Appends the display text of `exception` and of each nested exception, separated by ";".
void ExceptionDisplayText(TraceRecord& record, const Exception& exception) noexcept;

// Runs an interface method's body; any exception leaving it becomes its result.
template <class Body>
requires std::convertible_to<std::invoke_result_t<Body&>, result_t> result_t CatchAllToResult(Body&& body)
noexcept {
  try {
    return body();
  } catch (...) {
    return CurrentExceptionToResult();
  }
}

}  // namespace quon

// Throws a CheckResultFailedException carrying `text` when `expression` yields a failed result.
#define QUON_THROW_IF_FAILED(expression, text)                                                           \
  do {                                                                                                   \
    const ::quon::result_t _result = (expression);                                                       \
    if (QUON_FAILED(_result))                                                                            \
      throw ::quon::AppendExceptionText(::quon::CheckResultFailedException(__FILE__, __LINE__, _result), \
                                        text);                                                           \
  } while (false)
