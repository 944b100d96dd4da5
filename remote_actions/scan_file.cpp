// The scan-file action; creating the scan task and following it are still to come.
#include "remote_actions/scan_file.h"

namespace vesk::remote_actions {

ScanFile::ScanFile(quon::IServiceLocator* locator)
    : PendingAction(locator,
                    "virtual vesk::CommandResult vesk::remote_actions::ScanFile::Exec(quon::IServiceLocator*)") {}

}  // namespace vesk::remote_actions
