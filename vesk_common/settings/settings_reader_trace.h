// Tracing shared by the settings file readers: the tracer of a locator and one-text records.
#pragma once

#include <cstdint>
#include <string_view>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"

namespace vesk::tools::detail {

// The locator's tracer, or null when there is none: a missing tracer only silences tracing.
quon::objptr_t<quon::ITracer> LocatorTracer(quon::IServiceLocator* locator) noexcept;

// One record holding `text` alone; skipped for a null tracer or a refused level.
void TraceText(quon::ITracer* tracer, std::uint32_t level, std::string_view text) noexcept;

// "Cannot read settings from file <path>: <reason>" at the error level.
void TraceCannotRead(quon::ITracer* tracer, std::string_view path, std::string_view reason) noexcept;

}  // namespace vesk::tools::detail
