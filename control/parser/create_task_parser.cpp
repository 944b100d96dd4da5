// Parser of --create-task: the new task's name, then --type <type>, optionally --file <file> and --json.
#include <string>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "quon/encoding/conversions.h"
#include "remote_actions/create_task.h"
#include "vesk_common/tools/arguments.h"

namespace vesk::control {

namespace {

struct CreateTaskWords {
  std::string type;
  std::string file;
  bool json = false;
};

// The options after the name; --file and --type may be abbreviated down to the bare "--", and each is
// taken only once (its value must not be empty for that).
CreateTaskWords ScanCreateTaskOptions(int argc, const char** argv) {
  CreateTaskWords words;
  for (int index = 1; index < argc; ++index) {
    const std::string word = argv[index];
    if (!IsOptionWord(word.c_str())) ThrowUnknownArgument(word);
    if (words.file.empty() && IsBeginningOf(word, "--file")) {
      if (!tools::GetNextArgValue(argc, argv, index, words.file)) ThrowMissingValue("--file");
    } else if (words.type.empty() && IsBeginningOf(word, "--type")) {
      if (!tools::GetNextArgValue(argc, argv, index, words.type)) ThrowMissingValue("--type");
    } else if (word == "--json") {
      words.json = true;
    } else {
      ThrowUnknownArgument(word);
    }
  }
  return words;
}

}  // namespace

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::CreateTask>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::CreateTask);
  CheckWordCount();
  const std::string name = argv[0];
  CheckTaskName(name);
  const CreateTaskWords words = ScanCreateTaskOptions(argc, argv);
  if (words.type.empty()) throw remote_actions::MissingRequiredParameter("--type");

  const quon::types::string16_t type = quon::ConvertUtf8ToUtf16(words.type);
  quon::objptr_t<remote_actions::CreateTask> action;
  remote_actions::CreateActionObject(action, GetServiceLocator());
  action->SetTask(quon::ConvertUtf8ToUtf16(name));
  action->SetType(type);
  action->SetFile(words.file);
  if (words.json) action->SetJson();
  return AsAction(action);
}

}  // namespace vesk::control
