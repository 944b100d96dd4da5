// The word forms shared by the task command parsers: one bare task identifier, or a task identifier
// among switches.
#pragma once

#include <span>
#include <string>

#include "control/parser/parsers.h"
#include "quon/encoding/conversions.h"

namespace vesk::control {

// The one word (the lookup counted it), checked as a task identifier. Its form is not examined
// further: even an option word names a task.
const char* SingleTaskIdentifier(const char** argv);

// A switch of a task command, matched exactly and taken once.
struct TaskSwitch {
  const char* word;
  bool on = false;
};

// Scans the words: a switch word turns its switch on the first time; any other word, or a repeated
// switch, becomes the task while there is none, and is an unknown argument after that. The task must
// be found; it is returned unchecked.
std::string ScanTaskAndSwitches(int argc, const char** argv, std::span<TaskSwitch> switches);

// The action A for the one task identifier of the words, its task set in UTF-16.
template <class A>
quon::objptr_t<remote_actions::IAction> MakeSingleTaskAction(const char** argv,
                                                             quon::IServiceLocator* locator) {
  const char* task = SingleTaskIdentifier(argv);
  quon::objptr_t<A> action;
  remote_actions::CreateActionObject(action, locator);
  action->SetTask(quon::ConvertUtf8ToUtf16(task));
  return AsAction(action);
}

}  // namespace vesk::control
