// The delete-task action: its configuration; the service call is still to come.
#include "remote_actions/delete_task.h"

#include "quon/result/codes.h"

namespace vesk::remote_actions {

DeleteTask::DeleteTask(quon::IServiceLocator* locator) : PlainAction(locator) {}

void DeleteTask::SetTask(const quon::types::string16_t& value) {
    TraceSignature(GetTracer(), "void vesk::remote_actions::DeleteTask::SetTask(const string16_t&)");
    task_ = value;
}

CommandResult DeleteTask::Exec(quon::IServiceLocator*) {
    TraceSignature(GetTracer(), "virtual vesk::CommandResult vesk::remote_actions::DeleteTask::Exec(quon::IServiceLocator*)");
    return {std::string(), quon::errNotImplemented};
}

}  // namespace vesk::remote_actions
