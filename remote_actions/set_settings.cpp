// The SetSettings action and its builder; applying the sub-actions, reading the file and the service
// call are still to come.
#include "remote_actions/set_settings.h"

#include <utility>

#include "quon/encoding/conversions.h"

namespace vesk::remote_actions {

SetSettings::SetSettings(quon::IServiceLocator* locator)
    : SettingsChangeAction(
          locator, "SetSettings",
          "virtual vesk::CommandResult vesk::remote_actions::SetSettings::Exec(quon::IServiceLocator*)") {}

void SetSettings::SetTask(const quon::types::string16_t& value) {
    TraceSetter("SetTask(const string16_t&)");
    task_ = value;
}

void SetSettings::SetSubActionsList(ScanSettingsSubActions& subActions) {
    TraceSetter("SetSubActionsList(ScanSettingsSubActions&)");
    subActions_ = std::move(subActions);
    subActions.clear();
}

void SetSettings::SetResetToDefault(bool value) {
    TraceSetter("SetResetToDefault(bool)");
    resetToDefault_ = value;
}

void SetSettings::SetAccept(bool value) {
    TraceSetter("SetAccept(bool)");
    accept_ = value;
}

quon::objptr_t<IAction> MakeSetSettingsAction(quon::IServiceLocator* locator, const std::string& task,
                                              const std::string& file, bool resetToDefault, bool accept, bool json,
                                              settings::SettingsChangeList& list, ScanSettingsSubActions& subActions) {
    return MakeConfiguredAction<SetSettings>(locator, [&](SetSettings& action) {
        action.SetTask(quon::ConvertUtf8ToUtf16(task));
        action.SetFile(file);
        action.SetSettingList(list);
        action.SetSubActionsList(subActions);
        action.SetResetToDefault(resetToDefault);
        action.SetAccept(accept);
        if (json) action.SetJson();
    });
}

}  // namespace vesk::remote_actions
