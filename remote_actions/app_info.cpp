// The app-info action and its builder; the service call is still to come.
#include "remote_actions/app_info.h"

namespace vesk::remote_actions {

AppInfo::AppInfo(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::AppInfo::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeAppInfoAction(quon::IServiceLocator* locator, bool json) {
    return MakeJsonSwitchAction<AppInfo>(locator, json);
}

}  // namespace vesk::remote_actions
