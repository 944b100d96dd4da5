// Tracing shared by the actions.
#include "remote_actions/action.h"

#include "quon/trace/trace_record.h"

namespace vesk::remote_actions {

// Writes one trace record from pieces of text, beginning it only after the tracer has accepted the
// level; TraceSignature takes the same path with a single piece at detail level.
void TraceLine(quon::ITracer* tracer, std::uint32_t level,
               std::initializer_list<std::string_view> pieces) noexcept {
  quon::TraceRecordHolder holder;
  if (quon::TraceEnabled(&holder, tracer, level) == nullptr) return;
  quon::TraceRecord record;
  record.Begin(&holder);
  for (const std::string_view piece : pieces) record.AppendText(piece);
  record.Submit();
}

void TraceSignature(quon::ITracer* tracer, std::string_view signature) noexcept {
  TraceLine(tracer, quon::traceLevelDetail, {signature});
}

}  // namespace vesk::remote_actions
