// The get-categories action: the application categories, as text or as JSON.
#pragma once

#include "remote_actions/pending_action.h"

namespace vesk::remote_actions {

class GetCategories : public PendingAction, public JsonOutputSwitch {
 public:
  explicit GetCategories(quon::IServiceLocator* locator);
};

// With `json` the action prints JSON instead of text.
quon::objptr_t<IAction> MakeGetCategoriesAction(quon::IServiceLocator* locator, bool json);

}  // namespace vesk::remote_actions
