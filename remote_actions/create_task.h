// The create-task action: a new task of a given type from its default settings and an optional
// settings file.
#pragma once

#include <string>

#include "quon/serialization/any_struct.h"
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

  // Asks the task manager to create the task with the type's defaults, changed by the settings file
  // when one is set; "The task has been created (task ID: N)" and the service's code on success.
  CommandResult Exec(quon::IServiceLocator* remote) override;

 private:
  // The file's changes applied to `settings` with validation; InvalidSettingsException otherwise.
  void ApplySettingsFile(quon::any_struct_t& settings) const;

  quon::types::string16_t task_;
  quon::types::string16_t type_;
  std::string file_;
  bool json_ = false;
};

}  // namespace vesk::remote_actions
