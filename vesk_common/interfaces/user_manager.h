// The product service's user manager: the local users with their roles, and granting or revoking one
// role, as the user and role actions call it and the transport carries it.
#pragma once

#include <cstdint>

#include "quon/base/interfaces.h"
#include "quon/containers/optional.h"
#include "quon/remoting/wire_declaration.h"
#include "quon/strings/string.h"
#include "vesk_common/interfaces/user_records.h"

namespace vesk {

using OptionalUserManagerText = quon::optional<quon::types::string16_t>;

class IVeskUserManager : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0xd68dad29;

  // Fills the empty `users`.
  virtual result_t GetUserList(UserList& users) = 0;  // 3
  // `role` is one role bit. 0x8000004c when there is no such user.
  virtual result_t GrantRole(const quon::types::string8_t& user, std::uint32_t role,
                             OptionalUserManagerText& detail) = 0;  // 4
  // As GrantRole; 0x80000066 when the role may not be taken from the user.
  virtual result_t RevokeRole(const quon::types::string8_t& user, std::uint32_t role,
                              OptionalUserManagerText& detail) = 0;  // 5

 protected:
  ~IVeskUserManager() = default;
};

}  // namespace vesk

template <>
struct quon::remoting::WireDeclaration<vesk::IVeskUserManager> {
  static constexpr const char* name = "UserManager";
  using I = vesk::IVeskUserManager;
  using Slots = SlotList<Slot<3, &I::GetUserList, "GetUserList", SlotAccess::Query>,
                         Slot<4, &I::GrantRole, "GrantRole", SlotAccess::Change>,
                         Slot<5, &I::RevokeRole, "RevokeRole", SlotAccess::Change>>;
};
