// The stop-task action: stops one task; waiting for its events is still to come.
#pragma once

#include "quon/strings/string.h"
#include "remote_actions/action.h"

namespace vesk::remote_actions {

class StopTask : public PlainAction {
public:
    explicit StopTask(quon::IServiceLocator* locator);

    void SetTask(const quon::types::string16_t& value);
    void SetWaitEvents(bool value);

    const quon::types::string16_t& GetTask() const { return task_; }
    bool GetWaitEvents() const { return waitEvents_; }

    // Not implemented yet: ends the command with 0x80000043 and no text.
    CommandResult Exec(quon::IServiceLocator* remote) override;

private:
    quon::types::string16_t task_;
    bool waitEvents_ = false;
};

}  // namespace vesk::remote_actions
