// The firewall query action: prints the host's packet filter state, table by table. It has no
// parameters.
#pragma once

#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class FirewallQuery : public PlainAction {
 public:
  explicit FirewallQuery(quon::IServiceLocator* locator) : PlainAction(locator) {}

  // One line per rule, per chain without rules and per table without chains, IPv4 then IPv6, the
  // filter, mangle and nat tables of each.
  CommandResult Exec(quon::IServiceLocator* remote) override;
};

quon::objptr_t<IAction> MakeFirewallQueryAction(quon::IServiceLocator* locator);

}  // namespace vesk::remote_actions
