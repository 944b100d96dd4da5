// The scan-container action; creating the scan task and following it are still to come.
#include "remote_actions/scan_container.h"

namespace vesk::remote_actions {

ScanContainer::ScanContainer(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::ScanContainer::Exec(quon::IServiceLocator*)") {}

}  // namespace vesk::remote_actions
