// The word scans shared by the task command parsers.
#include "control/parser/task_words.h"

#include "control/parser/parser_helpers.h"
#include "localization/localization.h"
#include "remote_actions/command_exceptions.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::control {

namespace {

bool TurnOnSwitch(std::span<TaskSwitch> switches, const std::string& word) {
  for (TaskSwitch& option : switches) {
    if (!option.on && word == option.word) {
      option.on = true;
      return true;
    }
  }
  return false;
}

}  // namespace

const char* SingleTaskIdentifier(const char** argv) {
  CheckTaskIdentifier(argv[0]);
  return argv[0];
}

std::string ScanTaskAndSwitches(int argc, const char** argv, std::span<TaskSwitch> switches) {
  std::string task;
  for (int index = 0; index < argc; ++index) {
    const std::string word = argv[index];
    if (TurnOnSwitch(switches, word)) continue;
    // An empty word leaves the task unset, so a later word may still name it.
    if (!task.empty()) ThrowUnknownArgument(word);
    task = word;
  }
  if (task.empty()) {
    throw remote_actions::MissingRequiredParameter(TranslationInnards::Tr(msg::MissingTaskIdOrName, 0));
  }
  return task;
}

}  // namespace vesk::control
