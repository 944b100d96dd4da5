// What the task actions share: the command errors that task manager results turn into, the one-call
// run of a task operation and the builder that stores the task as typed.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "quon/base/interfaces.h"
#include "quon/base/objptr.h"
#include "quon/base/result.h"
#include "quon/encoding/conversions.h"
#include "quon/messages/tr_message.h"
#include "quon/strings/string.h"
#include "remote_actions/action.h"
#include "vesk_common/interfaces/task_manager.h"
#include "vesk_common/messages/message_ids.h"

namespace vesk::remote_actions {

enum class TaskError {
  TaskNotFound,     // InvalidTaskIdentifierException with msg::TaskNotFound1 and the task as typed
  InvalidState,     // InvalidTaskStateException
  Management,       // TaskManagementException
  BlockedByPolicy,  // TaskBlockedByPolicyException
};

// One service result that a task action names; the message is ignored for TaskNotFound.
struct TaskResultRow {
  result_t result;
  TaskError error;
  Msg message;
};

// Throws the exception of the row whose result equals `result` exactly, or, for a result that no row
// names (positive ones included), ActionInvalidResultException with `otherMessage` carrying `result`.
[[noreturn]] void ThrowTaskResult(result_t result, std::span<const TaskResultRow> rows, Msg otherMessage,
                                  const quon::types::string16_t& task);

// Where an action asks for the task manager, for the checked-call exception of a missing one.
struct CallSite {
  const char* source;  // "remote_actions/<file>"
  std::int32_t line;   // the line the trace must show, fixed by the action's description
};

// Gets the task manager from `remote`; a missing one is a CheckResultFailedException
// "Cannot get interface IVeskTaskManager" at `site`.
quon::objptr_t<IVeskTaskManager> GetTaskManager(quon::IServiceLocator* remote, const CallSite& site);

using TaskOperation = result_t (IVeskTaskManager::*)(const quon::types::string16_t&, OptionalTaskDetail&);

// Gets the task manager (GetTaskManager at `site`) and calls `operation` once with `task` and an empty
// detail record, which is dropped unread. A result of 0 gives `successMessage` as the text with code 0;
// every other result is thrown by ThrowTaskResult.
CommandResult RunTaskOperation(quon::IServiceLocator* remote, const CallSite& site, TaskOperation operation,
                               const quon::types::string16_t& task, std::span<const TaskResultRow> rows,
                               Msg successMessage, Msg otherMessage);

// Creates action A and stores `task` (UTF-8, as typed) with its SetTask; std::bad_cast for text that
// the process locale cannot decode. A half-built action is released.
template <class A>
void MakeTaskAction(quon::objptr_t<IAction>& out, quon::IServiceLocator* locator, const std::string& task) {
  quon::objptr_t<A> action;
  CreateActionObject(action, locator);
  action->SetTask(quon::ConvertUtf8ToUtf16(task));
  out = quon::objptr_t<IAction>(action.Get());
}

// ActionInvalidResultException "Unknown Error(<code as signed decimal>)" carrying `code`.
[[noreturn]] void ThrowUnknownResult(result_t code);

}  // namespace vesk::remote_actions
