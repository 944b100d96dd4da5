// The client's stand-in of the service's user manager.
#pragma once

#include <cstdint>

#include "platform/remoting/marshal.h"
#include "vesk_common/interfaces/user_manager.h"

namespace remoting {

// Implements the interface by handing each call to the base's Call, which takes the interface
// method as a template argument. GrantRole and RevokeRole have the same parameters, so naming the
// wrong one there would still compile.
class UserManagerProxy final : public Proxy<vesk::IVeskUserManager> {
 public:
  using Proxy::Proxy;
  using I = vesk::IVeskUserManager;

  result_t GetUserList(vesk::UserList& users) override { return Call<&I::GetUserList>(users); }
  result_t GrantRole(const quon::types::string8_t& user, std::uint32_t role,
                     vesk::OptionalUserManagerText& detail) override {
    return Call<&I::GrantRole>(user, role, detail);
  }
  result_t RevokeRole(const quon::types::string8_t& user, std::uint32_t role,
                      vesk::OptionalUserManagerText& detail) override {
    return Call<&I::RevokeRole>(user, role, detail);
  }
};

}  // namespace remoting
