// What the settings actions share: setter traces under the action's own name, the settings file, the
// names of the settings asked for and the change list handed over by the parser.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "quon/strings/string.h"
#include "remote_actions/traced_action.h"
#include "vesk_common/types/settings_change_list.h"

namespace vesk::remote_actions {

class SettingsAction : public TracedAction {
 public:
  // Read or written when the action runs; empty: the settings are the command's output (or, for an
  // import or change, no file is read).
  void SetFile(const std::string& value);
  const std::string& GetFile() const { return file_; }

 protected:
  // `name` is the class name within vesk::remote_actions, a literal.
  SettingsAction(quon::IServiceLocator* locator, const char* name, const char* execSignature)
      : TracedAction(locator, execSignature), name_(name) {}
  ~SettingsAction() = default;

  // "void vesk::remote_actions::<name>::<setter>" as a detail record.
  void TraceSetter(const char* setter) const;

 private:
  const char* name_;
  std::string file_;
};

// An action that shows settings, restricted to the named ones when names were given.
class SettingsReadAction : public SettingsAction {
 public:
  // Names as typed, duplicates kept; they are checked when the action runs.
  void SetSettingList(std::vector<std::string>&& names);
  const std::vector<std::string>& GetSettingList() const { return names_; }

 protected:
  using SettingsAction::SettingsAction;
  ~SettingsReadAction() = default;

 private:
  std::vector<std::string> names_;
};

// An action that shows one task's settings.
class TaskSettingsReadAction : public SettingsReadAction {
 public:
  // The task identifier as typed, kept in UTF-16; std::bad_cast for text the locale cannot decode.
  void SetTask(const std::string& value);
  const quon::types::string16_t& GetTask() const { return task_; }

 protected:
  using SettingsReadAction::SettingsReadAction;
  ~TaskSettingsReadAction() = default;

 private:
  quon::types::string16_t task_;
};

// An action that changes settings from a change list and, optionally, a settings file.
class SettingsChangeAction : public SettingsAction {
 public:
  // The settings file is JSON rather than ini-style text.
  void SetJson();
  bool GetJson() const { return json_; }

  const settings::SettingsChangeList& GetChanges() const { return changes_; }

 protected:
  using SettingsAction::SettingsAction;
  ~SettingsChangeAction() = default;

  // The list that Exec completes and sends.
  settings::SettingsChangeList& EditChanges() { return changes_; }

  // Takes the list over, leaving `list` empty; `setter` is the public setter's signature tail.
  void TakeChanges(const char* setter, settings::SettingsChangeList& list);

 private:
  settings::SettingsChangeList changes_;
  bool json_ = false;
};

// The builders' common forms; each calls the setters in the order shown.

// SetFile.
template <class A>
quon::objptr_t<IAction> MakeFileSettingsAction(quon::IServiceLocator* locator, const std::string& file) {
  return MakeConfiguredAction<A>(locator, [&file](A& action) { action.SetFile(file); });
}

// SetFile, SetSettingList (the names taken over), then JSON output when asked.
template <class A>
quon::objptr_t<IAction> MakeSettingNamesAction(quon::IServiceLocator* locator, const std::string& file,
                                               std::vector<std::string>&& names, bool json) {
  return MakeConfiguredAction<A>(locator, [&](A& action) {
    action.SetFile(file);
    action.SetSettingList(std::move(names));
    if (json) action.SetJsonOutput(true);
  });
}

// SetFile, SetTask, SetSettingList (the names taken over).
template <class A>
quon::objptr_t<IAction> MakeTaskSettingNamesAction(quon::IServiceLocator* locator, const std::string& task,
                                                   const std::string& file,
                                                   std::vector<std::string>&& names) {
  return MakeConfiguredAction<A>(locator, [&](A& action) {
    action.SetFile(file);
    action.SetTask(task);
    action.SetSettingList(std::move(names));
  });
}

// SetFile, SetSettings (the list taken over), then the JSON file flag when asked.
template <class A>
quon::objptr_t<IAction> MakeSettingsChangeAction(quon::IServiceLocator* locator, const std::string& file,
                                                 settings::SettingsChangeList& list, bool json) {
  return MakeConfiguredAction<A>(locator, [&](A& action) {
    action.SetFile(file);
    action.SetSettings(list);
    if (json) action.SetJson();
  });
}

}  // namespace vesk::remote_actions
