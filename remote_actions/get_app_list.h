// The get-app-list action: the installed applications, as text or as JSON.
#pragma once

#include "remote_actions/pending_action.h"

namespace vesk::remote_actions {

class GetAppList : public PendingAction, public JsonOutputSwitch {
public:
    explicit GetAppList(quon::IServiceLocator* locator);
};

// With `json` the action prints JSON instead of text.
quon::objptr_t<IAction> MakeGetAppListAction(quon::IServiceLocator* locator, bool json);

}  // namespace vesk::remote_actions
