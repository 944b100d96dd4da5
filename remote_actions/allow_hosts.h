// The allow-hosts action: takes hosts off the product's block list.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class AllowHosts : public PlainAction {
 public:
  explicit AllowHosts(quon::IServiceLocator* locator) : PlainAction(locator) {}

  // Unblocks the hosts; none of them blocked ends quietly with code ActionFailed.
  CommandResult Exec(quon::IServiceLocator* remote) override;

  // Each an address with an optional prefix length, as typed; checked only when the action runs.
  void SetHosts(std::vector<std::string> hosts) { hosts_ = std::move(hosts); }
  const std::vector<std::string>& GetHosts() const { return hosts_; }

 private:
  std::vector<std::string> hosts_;
};

// Moves `hosts` into the action, order and duplicates kept.
quon::objptr_t<IAction> MakeAllowHostsAction(quon::IServiceLocator* locator,
                                             std::vector<std::string>&& hosts);

}  // namespace vesk::remote_actions
