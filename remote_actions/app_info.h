// The app-info action: the application's information, as text or as JSON.
#pragma once

#include "remote_actions/pending_action.h"

namespace vesk::remote_actions {

class AppInfo : public PendingAction, public JsonOutputSwitch {
public:
    explicit AppInfo(quon::IServiceLocator* locator);
};

// With `json` the action prints JSON instead of text.
quon::objptr_t<IAction> MakeAppInfoAction(quon::IServiceLocator* locator, bool json);

}  // namespace vesk::remote_actions
