// The get-task-list action: its configuration; the service call is still to come.
#include "remote_actions/get_task_list.h"

#include "quon/result/codes.h"

namespace vesk::remote_actions {

GetTaskList::GetTaskList(quon::IServiceLocator* locator) : PlainAction(locator) {}

void GetTaskList::SetJsonOutput(bool value) {
    TraceSignature("void vesk::remote_actions::GetTaskList::SetJsonOutput(bool)");
    jsonOutput_ = value;
}

CommandResult GetTaskList::Exec(quon::IServiceLocator*) {
    TraceSignature("virtual vesk::CommandResult vesk::remote_actions::GetTaskList::Exec(quon::IServiceLocator*)");
    return {std::string(), quon::errNotImplemented};
}

}  // namespace vesk::remote_actions
