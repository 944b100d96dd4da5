// The get-task-state action: its configuration; the service call is still to come.
#include "remote_actions/get_task_state.h"

#include "quon/result/codes.h"

namespace vesk::remote_actions {

GetTaskState::GetTaskState(quon::IServiceLocator* locator) : PlainAction(locator) {}

void GetTaskState::SetTask(const quon::types::string16_t& value) {
    TraceSignature("void vesk::remote_actions::GetTaskState::SetTask(const string16_t&)");
    task_ = value;
}

CommandResult GetTaskState::Exec(quon::IServiceLocator*) {
    TraceSignature("virtual vesk::CommandResult vesk::remote_actions::GetTaskState::Exec(quon::IServiceLocator*)");
    return {std::string(), quon::errNotImplemented};
}

}  // namespace vesk::remote_actions
