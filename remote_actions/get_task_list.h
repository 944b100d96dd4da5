// The get-task-list action: every task, as text or as JSON.
#pragma once

#include "remote_actions/action.h"
#include "vesk_common/interfaces/task_records.h"

namespace Json {
class Value;
}  // namespace Json

namespace vesk::remote_actions {

class GetTaskList : public PlainAction {
 public:
  explicit GetTaskList(quon::IServiceLocator* locator);

  void SetJsonOutput(bool value);

  bool GetJsonOutput() const { return jsonOutput_; }

  // The tasks in ascending order of id: a count line and one block per task, or a JSON array.
  CommandResult Exec(quon::IServiceLocator* remote) override;

 private:
  bool jsonOutput_ = false;
};

// One task as a JSON object whose member names are the translated labels ID, Name, State and Type;
// the id is a string. std::bad_cast when the type has no encoding in the process locale.
Json::Value TaskInfoToJson(const TaskInfo& task);

}  // namespace vesk::remote_actions
