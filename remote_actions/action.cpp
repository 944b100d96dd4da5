// Tracing shared by the actions.
#include "remote_actions/action.h"

#include "quon/trace/trace_record.h"

namespace vesk::remote_actions {

namespace {

void TraceAt(quon::ITracer* tracer, std::uint32_t level, const char* text) noexcept {
    quon::TraceRecordHolder holder;
    if (quon::TraceEnabled(&holder, tracer, level) == nullptr) return;
    quon::TraceRecord record;
    record.Begin(&holder);
    record.AppendText(text).Submit();
}

}  // namespace

void TraceDetail(quon::ITracer* tracer, const char* text) noexcept { TraceAt(tracer, quon::traceLevelDetail, text); }

void TraceError(quon::ITracer* tracer, const char* text) noexcept { TraceAt(tracer, quon::traceLevelError, text); }

void PlainAction::TraceSignature(const char* signature) const {
    TraceDetail(GetTracer(), signature);
}

}  // namespace vesk::remote_actions
