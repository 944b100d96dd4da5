// The SetSchedule action and its builder; reading the file and the service call are still to come.
#include "remote_actions/set_schedule.h"

#include "quon/encoding/conversions.h"

namespace vesk::remote_actions {

SetSchedule::SetSchedule(quon::IServiceLocator* locator)
    : SettingsChangeAction(
          locator, "SetSchedule",
          "virtual vesk::CommandResult vesk::remote_actions::SetSchedule::Exec(quon::IServiceLocator*)") {}

void SetSchedule::SetTask(const quon::types::string16_t& value) {
    TraceSetter("SetTask(const string16_t&)");
    task_ = value;
}

quon::objptr_t<IAction> MakeSetScheduleAction(quon::IServiceLocator* locator, const std::string& task,
                                              const std::string& file, settings::SettingsChangeList& list, bool json) {
    return MakeConfiguredAction<SetSchedule>(locator, [&](SetSchedule& action) {
        action.SetTask(quon::ConvertUtf8ToUtf16(task));
        action.SetFile(file);
        action.SetScheduleList(list);
        if (json) action.SetJson();
    });
}

}  // namespace vesk::remote_actions
