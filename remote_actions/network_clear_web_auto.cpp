// The clear-web-auto-excluded action; the service call is still to come.
#include "remote_actions/network_clear_web_auto.h"

namespace vesk::remote_actions {

NetworkClearWebAuto::NetworkClearWebAuto(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::NetworkClearWebAuto::Exec(quon::IServiceLocator*)") {}

}  // namespace vesk::remote_actions
