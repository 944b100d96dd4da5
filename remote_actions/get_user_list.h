// The get-user-list action: the users and their roles. It has no parameters.
#pragma once

#include "remote_actions/pending_action.h"

namespace vesk::remote_actions {

class GetUserList : public PendingAction {
 public:
  explicit GetUserList(quon::IServiceLocator* locator);
};

quon::objptr_t<IAction> MakeGetUserListAction(quon::IServiceLocator* locator);

}  // namespace vesk::remote_actions
