// The get-user-list action and its builder; the service call is still to come.
#include "remote_actions/get_user_list.h"

namespace vesk::remote_actions {

GetUserList::GetUserList(quon::IServiceLocator* locator)
    : PendingAction(
          locator,
          "virtual vesk::CommandResult vesk::remote_actions::GetUserList::Exec(quon::IServiceLocator*)") {}

quon::objptr_t<IAction> MakeGetUserListAction(quon::IServiceLocator* locator) {
  return MakePlainAction<GetUserList>(locator);
}

}  // namespace vesk::remote_actions
