// The app-info action: the application's information, as text or as JSON.
#pragma once

#include <string>
#include <vector>

#include "remote_actions/traced_action.h"
#include "vesk_common/interfaces/info_records.h"

namespace vesk::remote_actions {

class AppInfo : public TracedAction, public JsonOutputSwitch {
 public:
  explicit AppInfo(quon::IServiceLocator* locator);

  CommandResult Exec(quon::IServiceLocator* remote) override;
};

// With `json` the action prints JSON instead of text.
quon::objptr_t<IAction> MakeAppInfoAction(quon::IServiceLocator* locator, bool json);

// The record as the provider of `remote` fills it from the initial values; the status report reads it
// too. A missing provider or a failed call throws CheckResultFailedException.
ApplicationInfo FetchApplicationInfo(quon::IServiceLocator* remote);

// The value texts of the report's 24 items, in output order; "" where an item has no value.
std::vector<std::string> AppInfoValues(const ApplicationInfo& info);

// The code the command ends with: databases missing, restart of the system or of the application pending.
result_t AppInfoResultCode(const ApplicationInfo& info);

}  // namespace vesk::remote_actions
