// The set-settings action: changes one task's settings from key=value words, a settings file and scan
// path and exclusion edits, or resets them to their defaults.
#pragma once

#include <map>
#include <string>

#include "quon/strings/string.h"
#include "remote_actions/settings_action.h"
#include "vesk_common/interfaces/task_records.h"

namespace vesk::remote_actions {

// Option name ("--add-path", "--del-path", "--add-exclusion", "--del-exclusion") to value, ordered by
// name in byte order and, for one name, in the order given: the order in which they are applied.
using ScanSettingsSubActions = std::multimap<std::string, std::string>;

class SetSettings : public SettingsChangeAction {
 public:
  explicit SetSettings(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;

  // Appends one scan change per sub-action, in the sub-actions' order, duplicates kept.
  void ConstructSettings(settings::ScanSettingsChangeList& changes) const;

  void SetTask(const quon::types::string16_t& value);
  // Both take the container over; the argument is left empty.
  void SetSettingList(settings::SettingsChangeList& list) {
    TakeChanges("SetSettingList(SettingsChangeList&)", list);
  }
  void SetSubActionsList(ScanSettingsSubActions& subActions);
  // Reset the task's settings to their defaults instead of changing them.
  void SetResetToDefault(bool value);
  // Confirms settings that the service reports as potentially insecure.
  void SetAccept(bool value);

  const quon::types::string16_t& GetTask() const { return task_; }
  const ScanSettingsSubActions& GetSubActions() const { return subActions_; }
  bool GetResetToDefault() const { return resetToDefault_; }
  bool GetAccept() const { return accept_; }

 private:
  // The change list to send, from the first source that holds one: the whole file, the command's
  // key=value words, or the sub-actions, which only a scan task takes.
  settings::SettingsChangeList CollectChanges(const TaskInfo& task);

  quon::types::string16_t task_;
  ScanSettingsSubActions subActions_;
  bool resetToDefault_ = false;
  bool accept_ = false;
};

// Sets the task in UTF-16 (std::bad_cast for a word that is no text in the locale), the file, the
// changes and sub-actions (both taken over) and the three switches; with `json` the file is JSON.
quon::objptr_t<IAction> MakeSetSettingsAction(quon::IServiceLocator* locator, const std::string& task,
                                              const std::string& file, bool resetToDefault, bool accept,
                                              bool json, settings::SettingsChangeList& list,
                                              ScanSettingsSubActions& subActions);

}  // namespace vesk::remote_actions
