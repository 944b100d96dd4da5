// The get-app-list action and its builder; the service call is still to come.
#include "remote_actions/get_app_list.h"

namespace vesk::remote_actions {

GetAppList::GetAppList(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::GetAppList::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeGetAppListAction(quon::IServiceLocator* locator, bool json) {
    return MakeJsonSwitchAction<GetAppList>(locator, json);
}

}  // namespace vesk::remote_actions
