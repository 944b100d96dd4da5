// Parser of --omsinfo: "--file" (any beginning of it) and the report's path, made absolute here so that
// the report lands where the administrator stood.
#include <string>
#include <string_view>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "localization/message_format.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/oms_info.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

namespace {

void TraceNoAbsolutePath(quon::ITracer* tracer, const std::string& path) noexcept {
  quon::TraceRecordHolder holder;
  if (!tracer || !quon::TraceEnabled(&holder, tracer, quon::traceLevelError)) return;
  quon::TraceRecord record;
  record.Begin(&holder);
  record.AppendText("Cannot get absolute path for ").AppendText(std::string_view(path)).Submit();
}

}  // namespace

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::OmsInfo>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::OmsInfo);
  CheckWordCount();
  if (!IsBeginningOf(argv[0], "--file")) ThrowMissingValue("--file");
  const std::string typed = argv[1];
  std::string path = typed;
  if (QUON_FAILED(MakeAbsolutePath(path))) {
    TraceNoAbsolutePath(GetTracer(), typed);
    throw remote_actions::InvalidPathException(FormatMessage(msg::InvalidPath1, 0, typed));
  }
  return remote_actions::MakeOmsInfoAction(GetServiceLocator(), path);
}

}  // namespace vesk::control
