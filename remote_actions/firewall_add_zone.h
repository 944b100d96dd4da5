// The firewall add-zone action: adds an address or address prefix to one of the firewall's zones.
#pragma once

#include <string>

#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class FirewallAddZone : public PlainAction {
 public:
  explicit FirewallAddZone(quon::IServiceLocator* locator) : PlainAction(locator) {}

  // Reads the firewall task's settings, makes this command's one change and sends them back.
  CommandResult Exec(quon::IServiceLocator* remote) override;

  // Both as typed; the zone name and the address are checked when the action runs.
  void SetZone(const std::string& zone) { zone_ = zone; }
  void SetAddress(const std::string& address) { address_ = address; }

  const std::string& GetZone() const { return zone_; }
  const std::string& GetAddress() const { return address_; }

 private:
  std::string zone_;
  std::string address_;
};

quon::objptr_t<IAction> MakeFirewallAddZoneAction(quon::IServiceLocator* locator, const std::string& zone,
                                                  const std::string& address);

}  // namespace vesk::remote_actions
