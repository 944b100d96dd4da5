// The create-task action: its configuration; the service call is still to come.
#include "remote_actions/create_task.h"

#include "quon/result/codes.h"

namespace vesk::remote_actions {

CreateTask::CreateTask(quon::IServiceLocator* locator) : PlainAction(locator) {}

void CreateTask::SetTask(const quon::types::string16_t& value) {
    TraceSignature(GetTracer(), "void vesk::remote_actions::CreateTask::SetTask(const string16_t&)");
    task_ = value;
}

void CreateTask::SetType(const quon::types::string16_t& value) {
    TraceSignature(GetTracer(), "void vesk::remote_actions::CreateTask::SetType(const string16_t&)");
    type_ = value;
}

void CreateTask::SetFile(const std::string& value) {
    TraceSignature(GetTracer(), "void vesk::remote_actions::CreateTask::SetFile(const string&)");
    file_ = value;
}

void CreateTask::SetJson() {
    TraceSignature(GetTracer(), "void vesk::remote_actions::CreateTask::SetJson()");
    json_ = true;
}

CommandResult CreateTask::Exec(quon::IServiceLocator*) {
    TraceSignature(GetTracer(), "virtual vesk::CommandResult vesk::remote_actions::CreateTask::Exec(quon::IServiceLocator*)");
    return {std::string(), quon::errNotImplemented};
}

}  // namespace vesk::remote_actions
