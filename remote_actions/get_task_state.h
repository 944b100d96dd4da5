// The get-task-state action: the state of one task.
#pragma once

#include "quon/strings/string.h"
#include "remote_actions/action.h"

namespace vesk::remote_actions {

class GetTaskState : public PlainAction {
 public:
  explicit GetTaskState(quon::IServiceLocator* locator);

  void SetTask(const quon::types::string16_t& value);

  const quon::types::string16_t& GetTask() const { return task_; }

  // The task's block; the code is the service's non-negative result.
  CommandResult Exec(quon::IServiceLocator* remote) override;

 private:
  quon::types::string16_t task_;
};

}  // namespace vesk::remote_actions
