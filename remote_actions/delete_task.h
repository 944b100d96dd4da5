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

  // Asks the task manager to delete the task; prints nothing on success.
  CommandResult Exec(quon::IServiceLocator* remote) override;

 private:
  quon::types::string16_t task_;
};

}  // namespace vesk::remote_actions
