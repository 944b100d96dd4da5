// The delete-task action: removes one task.
#pragma once

#include "quon/strings/string.h"
#include "remote_actions/action.h"

namespace vesk::remote_actions {

class DeleteTask : public PlainAction {
public:
    explicit DeleteTask(quon::IServiceLocator* locator);

    void SetTask(const quon::types::string16_t& value);

    const quon::types::string16_t& GetTask() const { return task_; }

    // Not implemented yet: ends the command with 0x80000043 and no text.
    CommandResult Exec(quon::IServiceLocator* remote) override;

private:
    quon::types::string16_t task_;
};

}  // namespace vesk::remote_actions
