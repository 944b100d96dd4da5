// The start-task action: starts one task; waiting for its events and the progress display are still
// to come.
#pragma once

#include "quon/strings/string.h"
#include "remote_actions/action.h"

namespace vesk::remote_actions {

class StartTask : public PlainAction {
public:
    explicit StartTask(quon::IServiceLocator* locator);

    void SetTask(const quon::types::string16_t& value);
    void SetWaitEvents(bool value);
    void SetShowProgress(bool value);

    const quon::types::string16_t& GetTask() const { return task_; }
    bool GetWaitEvents() const { return waitEvents_; }
    bool GetShowProgress() const { return showProgress_; }

    // Not implemented yet: ends the command with 0x80000043 and no text.
    CommandResult Exec(quon::IServiceLocator* remote) override;

private:
    quon::types::string16_t task_;
    bool waitEvents_ = false;
    bool showProgress_ = false;
};

}  // namespace vesk::remote_actions
