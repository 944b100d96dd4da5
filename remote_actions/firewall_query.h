// The firewall query action: prints the firewall's state. It has no parameters.
#pragma once

#include "remote_actions/pending_action.h"

namespace vesk::remote_actions {

class FirewallQuery : public PendingAction {
public:
    explicit FirewallQuery(quon::IServiceLocator* locator);
};

quon::objptr_t<IAction> MakeFirewallQueryAction(quon::IServiceLocator* locator);

}  // namespace vesk::remote_actions
