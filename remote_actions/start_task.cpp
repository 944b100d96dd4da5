// The start-task action: its configuration; the service call is still to come.
#include "remote_actions/start_task.h"

#include "quon/result/codes.h"

namespace vesk::remote_actions {

StartTask::StartTask(quon::IServiceLocator* locator) : PlainAction(locator) {}

void StartTask::SetTask(const quon::types::string16_t& value) {
    TraceSignature("void vesk::remote_actions::StartTask::SetTask(const string16_t&)");
    task_ = value;
}

void StartTask::SetWaitEvents(bool value) {
    TraceSignature("void vesk::remote_actions::StartTask::SetWaitEvents(bool)");
    waitEvents_ = value;
}

void StartTask::SetShowProgress(bool value) {
    TraceSignature("void vesk::remote_actions::StartTask::SetShowProgress(bool)");
    showProgress_ = value;
}

CommandResult StartTask::Exec(quon::IServiceLocator*) {
    TraceSignature("virtual vesk::CommandResult vesk::remote_actions::StartTask::Exec(quon::IServiceLocator*)");
    return {std::string(), quon::errNotImplemented};
}

}  // namespace vesk::remote_actions
