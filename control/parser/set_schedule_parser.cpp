// Parser of --set-schedule: a task identifier, then key=value changes or --file <file>, and --json;
// "--file" and "--json" are abbreviable.
#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "control/parser/settings_words.h"
#include "remote_actions/set_schedule.h"

namespace vesk::control {

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::SetSchedule>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::SetSchedule);
  CheckWordCount();
  const char* task = argv[0];
  CheckTaskIdentifier(task);
  ChangeWords words = ScanChangeWords(argc, argv, 1, ChangeOptions::Abbreviated);
  if (!words.changes.Empty() && !words.file.empty()) ThrowCannotSetSimultaneously("--file", "individual");
  return remote_actions::MakeSetScheduleAction(GetServiceLocator(), task, words.file, words.changes,
                                               words.json);
}

}  // namespace vesk::control
