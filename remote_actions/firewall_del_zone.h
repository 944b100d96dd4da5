// The firewall del-zone action: removes an address from one of the firewall's zones, found by the
// address, by its index in the zone or by both.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class FirewallDelZone : public PlainAction {
 public:
  explicit FirewallDelZone(quon::IServiceLocator* locator) : PlainAction(locator) {}

  // Reads the firewall task's settings, makes this command's one change and sends them back.
  CommandResult Exec(quon::IServiceLocator* remote) override;

  void SetZone(const std::string& zone) { zone_ = zone; }
  // Empty: the address at the index is removed, whatever it is.
  void SetAddress(const std::string& address) { address_ = address; }
  void SetIndex(std::uint32_t index) { index_ = index; }

  const std::string& GetZone() const { return zone_; }
  const std::string& GetAddress() const { return address_; }
  const std::optional<std::uint32_t>& GetIndex() const { return index_; }

 private:
  std::string zone_;
  std::string address_;
  std::optional<std::uint32_t> index_;
};

quon::objptr_t<IAction> MakeFirewallDelZoneAction(quon::IServiceLocator* locator, const std::string& zone,
                                                  const std::string& address,
                                                  const std::optional<std::uint32_t>& index);

}  // namespace vesk::remote_actions
