// The stop-task action: its configuration; the service call is still to come.
#include "remote_actions/stop_task.h"

#include "quon/result/codes.h"

namespace vesk::remote_actions {

StopTask::StopTask(quon::IServiceLocator* locator) : PlainAction(locator) {}

void StopTask::SetTask(const quon::types::string16_t& value) {
    TraceSignature("void vesk::remote_actions::StopTask::SetTask(const string16_t&)");
    task_ = value;
}

void StopTask::SetWaitEvents(bool value) {
    TraceSignature("void vesk::remote_actions::StopTask::SetWaitEvents(bool)");
    waitEvents_ = value;
}

CommandResult StopTask::Exec(quon::IServiceLocator*) {
    TraceSignature("virtual vesk::CommandResult vesk::remote_actions::StopTask::Exec(quon::IServiceLocator*)");
    return {std::string(), quon::errNotImplemented};
}

}  // namespace vesk::remote_actions
