// The get-app-list action: the installed applications, as text or as JSON, written to standard output.
#pragma once

#include <ostream>

#include "remote_actions/traced_action.h"
#include "vesk_common/interfaces/info_records.h"

namespace vesk::remote_actions {

class GetAppList : public TracedAction, public JsonOutputSwitch {
 public:
  explicit GetAppList(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;
};

// With `json` the action prints JSON instead of text.
quon::objptr_t<IAction> MakeGetAppListAction(quon::IServiceLocator* locator, bool json);

// The inventory as the action shows it; nothing at all for an empty list.
void PrintInventory(std::ostream& out, const InventoryInfo& inventory, bool json);

}  // namespace vesk::remote_actions
