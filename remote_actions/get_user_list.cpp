// The get-user-list action: the service's users, one aligned line each.
#include "remote_actions/get_user_list.h"

#include <algorithm>
#include <cstddef>
#include <iomanip>
#include <sstream>
#include <string>

#include "remote_actions/roles.h"
#include "remote_actions/settings_service.h"
#include "vesk_common/interfaces/user_manager.h"

namespace vesk::remote_actions {

namespace {

constexpr const char* kSource = "remote_actions/get_user_list";

std::size_t DecimalDigits(std::uint32_t value) { return std::to_string(value).size(); }

}  // namespace

void PrintUserList(std::ostream& out, const UserList& users) {
  std::size_t idWidth = 1;
  std::size_t nameWidth = 0;
  for (const UserInfo& user : users) {
    idWidth = std::max(idWidth, DecimalDigits(user.uid));
    nameWidth = std::max(nameWidth, user.name.size());
  }
  for (const UserInfo& user : users) {
    out << std::setw(static_cast<int>(idWidth)) << user.uid << "  ";
    out << user.name.view() << std::string(nameWidth - user.name.size(), ' ') << "  ";
    PrintRoles(out, user.roles) << '\n';
  }
}

CommandResult GetUserList::Exec(quon::IServiceLocator* remote) {
  TraceSignature(GetTracer(), "Exec");
  const quon::objptr_t<IVeskUserManager> manager =
      GetServiceInterface<IVeskUserManager>(remote, {kSource, __LINE__}, "Cannot get IVeskUserManager");
  UserList users;
  CheckServiceResult(manager->GetUserList(users), {kSource, __LINE__}, "Cannot get user list");
  std::ostringstream out;
  PrintUserList(out, users);
  return {out.str(), 0};
}

quon::objptr_t<IAction> MakeGetUserListAction(quon::IServiceLocator* locator) {
  return MakePlainAction<GetUserList>(locator);
}

}  // namespace vesk::remote_actions
