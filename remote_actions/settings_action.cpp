// The parts the settings actions share.
#include "remote_actions/settings_action.h"

#include "quon/encoding/conversions.h"

namespace vesk::remote_actions {

// Stores what the builders hand to a settings action until Exec reads it. Each setter first traces
// its signature under the concrete action's name, then keeps the value.
void SettingsAction::SetFile(const std::string& value) {
  TraceSetter("SetFile(const string&)");
  file_ = value;
}

void SettingsAction::TraceSetter(const char* setter) const {
  // For the name SetSchedule and the setter SetJson() this gives "void
  // vesk::remote_actions::SetSchedule::SetJson()".
  const std::string signature = std::string("void vesk::remote_actions::") + name_ + "::" + setter;
  TraceSignature(GetTracer(), signature.c_str());
}

void SettingsReadAction::SetSettingList(std::vector<std::string>&& names) {
  TraceSetter("SetSettingList(std::vector<std::string>&&)");
  names_ = std::move(names);
}

void TaskSettingsReadAction::SetTask(const std::string& value) {
  TraceSetter("SetTask(const string&)");
  // If the conversion throws, the trace is already written but the previous task stays.
  task_ = quon::ConvertUtf8ToUtf16(value);
}

void SettingsChangeAction::SetJson() {
  TraceSetter("SetJson()");
  json_ = true;
}

void SettingsChangeAction::TakeChanges(const char* setter, settings::SettingsChangeList& list) {
  TraceSetter(setter);
  // Replaces the earlier list as a whole; nothing is merged.
  changes_ = std::move(list);
}

}  // namespace vesk::remote_actions
