// The event query action: pages through the matching events with the events enumerator and writes
// them as key=value blocks or as one JSON array.
#include "remote_actions/event_query.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "localization/localization.h"
#include "localization/message_format.h"
#include "quon/exceptions/boundaries.h"
#include "quon/exceptions/exceptions.h"
#include "remote_actions/action_files.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/task_results.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/product/result_codes.h"
#include "vesk_common/tools/event_text.h"
#include "vesk_common/tools/events_enumerator.h"

namespace vesk::remote_actions {
namespace {

constexpr const char* kSource = "remote_actions/event_query";
// What the enumerator answers when the service could not read the events.
constexpr result_t kEventsUnreadable = quon::MakeResult(0x8000004b);
constexpr result_t kEventsUnreadableResult = product_result::ActionFailed;

// Standard output or the output file, which takes the whole output or keeps what it held.
class OutputStream {
 public:
  explicit OutputStream(const std::string& path) {
    if (path.empty()) {
      stream_.copyfmt(std::cout);
      stream_.clear(std::cout.rdstate());
      stream_.basic_ios<char>::rdbuf(std::cout.rdbuf());
      return;
    }
    file_.emplace(path);
  }
  std::ostream& Stream() { return file_ ? file_->Stream() : stream_; }
  void Close() {
    if (file_) file_->Commit();
  }

 private:
  std::optional<OutputFile> file_;
  std::ostream stream_{nullptr};
};

// The event's JSON text form read back and written in the styled layout; a text the reader cannot take
// gives whatever value it produced.
std::string StyledEvent(const Event& event) {
  std::ostringstream text;
  tools::FormatEvent(event, tools::kEventJsonObject, text);
  Json::Value value;
  Json::Reader().parse(text.str(), value, true);
  return Json::StyledWriter().write(value);
}

result_t WriteText(tools::IEventsEnumerator& events, std::ostream& out) {
  Event event;
  result_t next;
  while ((next = events.Next(event)) == 0) {
    EventToStream(out, event) << '\n';
    out.flush();
  }
  return next;
}

result_t WriteJson(tools::IEventsEnumerator& events, std::ostream& out) {
  out << "[\n";
  out.flush();
  const char* separator = "";
  Event event;
  result_t next;
  while ((next = events.Next(event)) == 0) {
    out << separator << StyledEvent(event);
    separator = ",";
  }
  out << "]\n";
  out.flush();
  return next;
}

}  // namespace

EventQuery::EventQuery(quon::IServiceLocator* locator)
    : TracedAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::EventQuery::Exec(quon::IServiceLocator*)") {}

CommandResult EventQuery::Exec(quon::IServiceLocator* remote) {
  TraceExec();
  try {
    const quon::objptr_t<tools::IEventsEnumerator> events =
        tools::CreateEventsEnumerator(GetServiceLocator(), remote, query_);
    if (!database_.empty() && QUON_FAILED(events->OpenFile(database_)))
      throw InvalidPathException(FormatMessage(msg::InvalidPath1, 0, database_));
    OutputStream output(outputFile_);
    std::ostream& out = output.Stream();
    if (query_.limit != 0) {
      std::uint32_t total = 0;
      const result_t counted = events->GetCount(total);
      if (QUON_FAILED(counted))
        throw quon::AppendExceptionText(quon::CheckResultFailedException(kSource, __LINE__, counted),
                                        "Cannot get count of events");
      const std::uint32_t shown = query_.limit < total ? query_.limit : total;
      out << FormatMessage(msg::DisplayingEvents, 0, std::to_string(shown), std::to_string(total));
    }
    const result_t ended = GetJsonOutput() ? WriteJson(*events, out) : WriteText(*events, out);
    if (ended == kEventsUnreadable)
      return {TranslationInnards::Tr(msg::ThereIsProblemWithReadingEventsDb, 0), kEventsUnreadableResult};
    if (QUON_FAILED(ended)) ThrowUnknownResult(ended);
    output.Close();
    return {std::string(), 0};
  } catch (const std::runtime_error& error) {
    return {error.what(), kEventsUnreadable};
  }
}

quon::objptr_t<IAction> MakeEventQueryAction(quon::IServiceLocator* locator, const std::string& outputFile,
                                             const std::string& database, const QueryFilter& filter,
                                             bool json) {
  return MakeConfiguredAction<EventQuery>(locator, [&](EventQuery& action) {
    action.SetOutputFile(outputFile);
    action.SetDatabase(database);
    action.SetQuery(filter);
    action.SetJsonOutput(json);
  });
}

}  // namespace vesk::remote_actions
