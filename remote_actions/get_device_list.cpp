// The get-device-list action and its builder; the service call is still to come.
#include "remote_actions/get_device_list.h"

namespace vesk::remote_actions {

GetDeviceList::GetDeviceList(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::GetDeviceList::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeGetDeviceListAction(quon::IServiceLocator* locator, bool json) {
    return MakeJsonSwitchAction<GetDeviceList>(locator, json);
}

}  // namespace vesk::remote_actions
