// Parser of the event query (-E --query): filter words among "-n <limit>", "--file <output>",
// "--db <database>" and "--json"; the last three may be abbreviated down to the bare "--".
#include <string>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/query_words.h"
#include "remote_actions/event_query.h"
#include "vesk_common/tools/arguments.h"

namespace vesk::control {

namespace {

struct EventQueryWords {
  FilterWords filter;
  std::string file;
  std::string database;
  std::string limit;
  bool json = false;
};

// The next word as the value of `option`; without one the failure is traced before it is thrown.
void TakeValue(int argc, const char** argv, int& index, std::string& value, const char* option,
               const char* failureTrace, quon::ITracer* tracer) {
  if (tools::GetNextArgValue(argc, argv, index, value)) return;
  TraceParserError(tracer, failureTrace);
  ThrowMissingValue(option);
}

// "-n" is also selected by its beginnings "-" and the empty word, but only while no limit is set;
// after that those words are filter words like any word without "--".
EventQueryWords ScanEventQueryWords(int argc, const char** argv, quon::ITracer* tracer) {
  EventQueryWords words;
  for (int index = 0; index < argc; ++index) {
    const std::string word = argv[index];
    if (words.limit.empty() && (word.empty() || word == "-" || word == "-n")) {
      TakeValue(argc, argv, index, words.limit, "-n", "Cannot get -n option", tracer);
    } else if (!word.starts_with("--")) {
      words.filter.Add(word);
    } else if (words.file.empty() && IsBeginningOf(word, "--file")) {
      TakeValue(argc, argv, index, words.file, "--file", "Cannot get file option", tracer);
    } else if (words.database.empty() && IsBeginningOf(word, "--db")) {
      TakeValue(argc, argv, index, words.database, "--db", "Cannot get db option", tracer);
    } else if (IsBeginningOf(word, "--json")) {
      words.json = true;
    } else {
      ThrowUnknownArgument(word);
    }
  }
  return words;
}

}  // namespace

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::EventQuery>::Parse() const {
  const EventQueryWords words = ScanEventQueryWords(argc, argv, GetTracer());
  QueryFilter filter;
  if (!words.limit.empty()) {
    TraceLimitText(GetTracer(), words.limit);
    filter.limit = ParseLimitWord(words.limit);
  }
  ParseEventFilter(GetServiceLocator(), GetTracer(), words.filter, filter);
  return remote_actions::MakeEventQueryAction(GetServiceLocator(), words.file, words.database, filter,
                                              words.json);
}

}  // namespace vesk::control
