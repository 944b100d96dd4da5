// The get-user-list action: the users and their roles. It has no parameters.
#pragma once

#include <ostream>

#include "remote_actions/traced_action.h"
#include "vesk_common/interfaces/user_records.h"

namespace vesk::remote_actions {

class GetUserList : public PlainAction {
 public:
  explicit GetUserList(quon::IServiceLocator* locator) : PlainAction(locator) {}

  // One line per user of the service's list; an empty list gives an empty text. The code is 0.
  CommandResult Exec(quon::IServiceLocator* remote) override;
};

quon::objptr_t<IAction> MakeGetUserListAction(quon::IServiceLocator* locator);

// Each user as the identifier right-aligned and the name left-aligned, both to the widest of the list,
// two blanks after each, then the roles.
void PrintUserList(std::ostream& out, const UserList& users);

}  // namespace vesk::remote_actions
