// The get-blocked-hosts action: the hosts the product blocks now. It has no parameters.
#pragma once

#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class GetBlockedHosts : public PlainAction {
 public:
  explicit GetBlockedHosts(quon::IServiceLocator* locator) : PlainAction(locator) {}

  // The count line, then each host with its block and unblock times; the code is the list call's.
  CommandResult Exec(quon::IServiceLocator* remote) override;
};

quon::objptr_t<IAction> MakeGetBlockedHostsAction(quon::IServiceLocator* locator);

// The host blocker belongs to the anti-cryptor task: an installation without that task (a container)
// throws UnsupportedProductFunctionException. Every other answer of the task check lets the caller go on.
void CheckHostBlockerAvailable(quon::IServiceLocator* remote, const char* source);

}  // namespace vesk::remote_actions
