// The get-task-list action: every task, as text or as JSON.
#pragma once

#include "remote_actions/action.h"

namespace vesk::remote_actions {

class GetTaskList : public PlainAction {
public:
    explicit GetTaskList(quon::IServiceLocator* locator);

    void SetJsonOutput(bool value);

    bool GetJsonOutput() const { return jsonOutput_; }

    // Not implemented yet: ends the command with 0x80000043 and no text.
    CommandResult Exec(quon::IServiceLocator* remote) override;

private:
    bool jsonOutput_ = false;
};

}  // namespace vesk::remote_actions
