// The get-device-list action: the devices known to device control, as text or as JSON.
#pragma once

#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class GetDeviceList : public PlainAction, public JsonOutputSwitch {
 public:
  explicit GetDeviceList(quon::IServiceLocator* locator) : PlainAction(locator) {}

  // A device whose details fail gets a failure line (or object) and the next one follows.
  CommandResult Exec(quon::IServiceLocator* remote) override;
};

// With `json` the action prints JSON instead of text.
quon::objptr_t<IAction> MakeGetDeviceListAction(quon::IServiceLocator* locator, bool json);

}  // namespace vesk::remote_actions
