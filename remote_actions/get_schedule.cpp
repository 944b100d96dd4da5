// The GetSchedule action and its builder; the service call is still to come.
#include "remote_actions/get_schedule.h"

#include "quon/encoding/conversions.h"

namespace vesk::remote_actions {

GetSchedule::GetSchedule(quon::IServiceLocator* locator)
    : SettingsAction(locator, "GetSchedule",
                     "virtual vesk::CommandResult vesk::remote_actions::GetSchedule::Exec(quon::IServiceLocator*)") {}

void GetSchedule::SetTask(const quon::types::string16_t& value) {
    TraceSetter("SetTask(const string16_t&)");
    task_ = value;
}

quon::objptr_t<IAction> MakeGetScheduleAction(quon::IServiceLocator* locator, const char* task, bool json,
                                              const char* file) {
    return MakeConfiguredAction<GetSchedule>(locator, [&](GetSchedule& action) {
        action.SetTask(quon::ConvertUtf8ToUtf16(task));
        if (file && *file) action.SetFile(file);
        if (json) action.SetJsonOutput(true);
    });
}

}  // namespace vesk::remote_actions
