// Tracing shared by the settings file readers.
#include "vesk_common/settings/settings_reader_trace.h"

#include "quon/trace/trace_record.h"

namespace vesk::tools::detail {

// Finds a locator's tracer and writes one-message records through it. Both writers leave early on
// a null tracer, so a caller can pass on whatever LocatorTracer gave without testing it.
quon::objptr_t<quon::ITracer> LocatorTracer(quon::IServiceLocator* locator) noexcept {
  quon::objptr_t<quon::ITracer> tracer;
  if (locator == nullptr) return tracer;
  if (!QUON_SUCCEEDED(quon::GetInterface(locator, tracer.Ref()))) tracer.Detach();
  return tracer;
}

void TraceText(quon::ITracer* tracer, std::uint32_t level, std::string_view text) noexcept {
  if (tracer == nullptr) return;
  // TraceEnabled is asked before a record is begun, so a refused level costs no text work; the
  // record is then built on the same holder.
  quon::TraceRecordHolder holder;
  if (quon::TraceEnabled(&holder, tracer, level) == nullptr) return;
  quon::TraceRecord record;
  record.Begin(&holder);
  record.AppendText(text).Submit();
}

void TraceCannotRead(quon::ITracer* tracer, std::string_view path, std::string_view reason) noexcept {
  if (tracer == nullptr) return;
  quon::TraceRecordHolder holder;
  if (quon::TraceEnabled(&holder, tracer, quon::traceLevelError) == nullptr) return;
  quon::TraceRecord record;
  record.Begin(&holder);
  // The pieces are appended one by one, which spares building a joined string in a noexcept
  // function.
  record.AppendText(std::string_view("Cannot read settings from file ")).AppendText(path);
  record.AppendText(std::string_view(": ")).AppendText(reason).Submit();
}

}  // namespace vesk::tools::detail
