// The create-task action: a new task of a given type from its default settings and an optional
// settings file.
#pragma once

#include <string>

#include "quon/strings/string.h"
#include "remote_actions/action.h"

namespace vesk::remote_actions {

class CreateTask : public PlainAction {
public:
    explicit CreateTask(quon::IServiceLocator* locator);

    void SetTask(const quon::types::string16_t& value);
    void SetType(const quon::types::string16_t& value);
    void SetFile(const std::string& value);
    void SetJson();

    const quon::types::string16_t& GetTask() const { return task_; }
    const quon::types::string16_t& GetType() const { return type_; }
    const std::string& GetFile() const { return file_; }
    bool GetJson() const { return json_; }

    // Not implemented yet: ends the command with 0x80000043 and no text.
    CommandResult Exec(quon::IServiceLocator* remote) override;

private:
    quon::types::string16_t task_;
    quon::types::string16_t type_;
    std::string file_;
    bool json_ = false;
};

}  // namespace vesk::remote_actions
