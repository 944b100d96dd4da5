// Parser of --scan-file: path words, each made absolute, and --action <action> (abbreviable) once.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control/parser/parser_helpers.h"
#include "control/parser/parsers.h"
#include "localization/message_format.h"
#include "quon/trace/trace_record.h"
#include "remote_actions/action.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/scan_file.h"
#include "vesk_common/messages/message_ids.h"
#include "vesk_common/tools/arguments.h"

namespace vesk::control {

namespace {

// Sorts the command's words into paths and one action word, then configures a scan action with
// them. The loop in Parse sends each option word to TakeAction and every other word to TakePath;
// both fill the same ScanFileWords, and paths keep their typed order. The first bad word ends the
// parse with an exception, before an action object is created.
struct ScanFileWords {
  std::vector<std::string> paths;
  std::string action;
};

// The index is the loop's own, passed by reference so that taking the option's value can move the
// loop along.
void TakeAction(int argc, const char** argv, int& index, quon::ITracer* tracer, ScanFileWords& words) {
  const std::string word = argv[index];
  // Any beginning that reaches this point will do, from "--" to "--action"; once an action is
  // stored, a second option is reported as unknown.
  if (!IsBeginningOf(word, "--action") || !words.action.empty()) ThrowUnknownArgument(word);
  if (!tools::GetNextArgValue(argc, argv, index, words.action)) {
    remote_actions::TraceLine(tracer, quon::traceLevelError, {"Cannot get detect action"});
    ThrowMissingValue("--action");
  }
}

void TakePath(const char* word, quon::ITracer* tracer, ScanFileWords& words) {
  // Only this copy is rewritten, so the error record and the exception still show the word as
  // typed.
  std::string path = word;
  if (QUON_FAILED(MakeAbsolutePath(path))) {
    remote_actions::TraceLine(tracer, quon::traceLevelError, {"Cannot get absolute path for ", word});
    throw remote_actions::InvalidPathException(FormatMessage(msg::InvalidPath1, 0, word));
  }
  remote_actions::TraceLine(tracer, quon::traceLevelDetail, {"path: ", path});
  words.paths.push_back(std::move(path));
}

}  // namespace

template <>
quon::objptr_t<remote_actions::IAction> ParserT<clsid::ScanFile>::Parse() const {
  TraceParseSignature(GetTracer(), clsid::ScanFile);
  CheckWordCount();
  ScanFileWords words;
  for (int index = 0; index < argc; ++index) {
    // A single dash does not make an option: "-x" is taken as a relative path.
    if (IsOptionWord(argv[index])) {
      TakeAction(argc, argv, index, GetTracer(), words);
    } else {
      TakePath(argv[index], GetTracer(), words);
    }
  }
  // Words such as "--action" with a value satisfy the loop without giving a path, so this needs
  // its own test.
  if (words.paths.empty()) throw remote_actions::MissingRequiredParameter("<path>");

  quon::objptr_t<remote_actions::ScanFile> action;
  remote_actions::CreateActionObject(action, GetServiceLocator());
  action->SetPathList(std::move(words.paths));
  action->SetAction(words.action);
  return AsAction(action);
}

}  // namespace vesk::control
