// The clear-web-auto-excluded action: empties the automatic SSL exclusions. It has no parameters.
#pragma once

#include "remote_actions/traced_action.h"

namespace vesk::remote_actions {

class NetworkClearWebAuto : public PlainAction {
 public:
  explicit NetworkClearWebAuto(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;
};

}  // namespace vesk::remote_actions
