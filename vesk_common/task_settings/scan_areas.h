// The scan areas that default task settings put into their scan scopes, and the
// random identifier text of the integrity monitoring defaults.
#pragma once

#include "quon/strings/string.h"
#include "vesk_common/task_settings/task_settings.h"

namespace vesk::settings {

// "All objects": the whole file system, every name, taking part.
ScanArea MakeAllObjectsArea();
ScanArea MakeProductObjectsArea();
// Keeps the description "All objects"; only the path differs.
ScanArea MakeExecutablesArea();
ScanArea MakeAllSharedFoldersArea();

// A fresh version-4 random UUID in its 36-character lower-case text form. The
// UUID library's entropy error leaves when the system's random source fails.
quon::types::string16_t MakeRandomIdText();

}  // namespace vesk::settings
