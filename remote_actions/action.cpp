// Tracing shared by the actions.
#include "remote_actions/action.h"

#include "quon/trace/trace_record.h"

namespace vesk::remote_actions {

void TraceDetail(quon::ITracer* tracer, const char* text) noexcept {
    quon::TraceRecordHolder holder;
    if (quon::TraceEnabled(&holder, tracer, quon::traceLevelDetail) == nullptr) return;
    quon::TraceRecord record;
    record.Begin(&holder);
    record.AppendText(text).Submit();
}

void PlainAction::TraceSignature(const char* signature) const {
    TraceDetail(GetTracer(), signature);
}

}  // namespace vesk::remote_actions
