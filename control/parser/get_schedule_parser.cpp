// Parser of --get-schedule: a task identifier, then --file <file> and --json, both abbreviable.
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/settings_words.h"
#include "remote_actions/get_schedule.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::GetSchedule>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::GetSchedule);
  CheckWordCount();
  const char* task = argv[0];
  CheckTaskIdentifier(task);
  const ReadWords words = ScanReadWords(argc, argv, 1, ReadScheme::Plain);
  return remote_actions::MakeGetScheduleAction(GetServiceLocator(), task, words.json, words.file.c_str());
}

}  // namespace vesk::control
