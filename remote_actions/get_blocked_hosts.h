// The get-blocked-hosts action: the hosts the product blocks now. It has no parameters.
#pragma once

#include "remote_actions/pending_action.h"

namespace vesk::remote_actions {

class GetBlockedHosts : public PendingAction {
public:
    explicit GetBlockedHosts(quon::IServiceLocator* locator);
};

quon::objptr_t<IAction> MakeGetBlockedHostsAction(quon::IServiceLocator* locator);

}  // namespace vesk::remote_actions
