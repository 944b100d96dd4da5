// The get-categories action and its builder; the service call is still to come.
#include "remote_actions/get_categories.h"

namespace vesk::remote_actions {

GetCategories::GetCategories(quon::IServiceLocator* locator)
    : PendingAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::GetCategories::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeGetCategoriesAction(quon::IServiceLocator* locator, bool json) {
  return MakeJsonSwitchAction<GetCategories>(locator, json);
}

}  // namespace vesk::remote_actions
