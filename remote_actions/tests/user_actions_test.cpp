// The user list, grant-role and revoke-role actions against a fake user manager.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "quon/encoding/conversions.h"
#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/get_user_list.h"
#include "remote_actions/grant_role.h"
#include "remote_actions/revoke_role.h"
#include "remote_actions/roles.h"
#include "remote_actions/tests/action_environment.h"
#include "test_support/fake_service_locator.h"
#include "vesk_common/interfaces/user_manager.h"

namespace vesk::remote_actions {
namespace {

using testing::ActionEnvironment;

// Checks the user list and role actions, both through the printing functions directly and through
// Exec. The fake manager returns one settable `result` from all its methods and writes each role
// change down as a line of text, so a test can compare the exact calls. Exec finds the fake
// through a `remote` locator, while the builders use the locator of an ActionEnvironment, whose
// tracer is checked too. Exceptions are turned into plain values by CheckFailureOf and
// RunRoleChange, and the fake's fields must be set before Exec runs.
class FakeUserManager : public IVeskUserManager {
 public:
  // The count is constant and Release deletes nothing, because the fakes are local variables that
  // end with their scope.
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  quon::result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }

  result_t GetUserList(UserList& list) override {
    // Users are appended whatever `result` says, and the list is not cleared first.
    for (const UserInfo& user : users) list.push_back(user);
    return result;
  }
  result_t GrantRole(const quon::types::string8_t& user, std::uint32_t role,
                     OptionalUserManagerText& detail) override {
    return Record("grant", user, role, detail);
  }
  result_t RevokeRole(const quon::types::string8_t& user, std::uint32_t role,
                      OptionalUserManagerText& detail) override {
    return Record("revoke", user, role, detail);
  }

  std::vector<UserInfo> users;
  result_t result = quon::sOk;
  std::vector<std::string> calls;

 private:
  // Writes for example "grant carol 4". An engaged `detail` adds " with text", so a comparison of
  // the whole line also shows that no text was sent.
  result_t Record(const char* what, const quon::types::string8_t& user, std::uint32_t role,
                  const OptionalUserManagerText& detail) {
    calls.push_back(std::string(what) + " " + std::string(user.view()) + " " + std::to_string(role) +
                    (detail ? " with text" : ""));
    return result;
  }
};

UserInfo User(std::uint32_t uid, const char* name, std::uint32_t roles) {
  UserInfo user;
  user.uid = uid;
  user.name = name;
  user.roles = roles;
  return user;
}

std::string Listed(const std::vector<UserInfo>& users) {
  UserList list;
  for (const UserInfo& user : users) list.push_back(user);
  std::ostringstream out;
  PrintUserList(out, list);
  return out.str();
}

std::string Roles(std::uint32_t mask) {
  std::ostringstream out;
  PrintRoles(out, mask);
  return out.str();
}

TEST(UserList, ColumnsTakeTheWidestIdentifierAndName) {
  // Identifiers are right-aligned to the widest, 4 for "1000". Names are padded to the widest, 5
  // for "alice", and then two blanks follow, which gives three after "root". A user without roles
  // keeps the padding at the line's end.
  EXPECT_EQ(Listed({User(0, "root", 1), User(1000, "alice", 0)}), "   0  root   admin\n1000  alice  \n");
  EXPECT_EQ(Listed({User(7, "", 4)}), "7    audit\n") << "an empty name still gets its two blanks";
  EXPECT_EQ(Listed({}), "");
}

TEST(UserList, RolesInTableOrderWithoutUnnamedBits) {
  const struct {
    std::uint32_t mask;
    // Bits 1, 2 and 4 are admin, user and audit. In 8 | 2 the bit 8 has no name and is dropped
    // without leaving a separator, so only "user" remains.
    const char* text;
  } cases[] = {{0, ""}, {7, "admin, user, audit"}, {4, "audit"}, {5, "admin, audit"}, {8 | 2, "user"}};
  for (const auto& c : cases) EXPECT_EQ(Roles(c.mask), c.text) << "mask " << c.mask;
}

TEST(UserList, ExecReturnsTheLinesWithCodeZero) {
  ActionEnvironment env;
  FakeUserManager manager;
  manager.users = {User(0, "root", 1), User(1001, "bob", 6)};
  // A positive code counts as success, so the list is printed; unlike the settings queries, this
  // action reports 0 instead of passing the 1 on.
  manager.result = 1;
  test_support::FakeServiceLocator remote;
  remote.Register(&manager);
  const CommandResult result = MakeGetUserListAction(&env.locator)->Exec(&remote);
  EXPECT_EQ(result.text, "   0  root  admin\n1001  bob   user, audit\n");
  EXPECT_EQ(result.code, 0) << "a positive code of the list stays out of the result";
  EXPECT_EQ(env.tracer.Records().back(), "Exec");
}

std::string DescriptionOf(const quon::CheckResultFailedException& e) {
  return quon::ConvertUtf16ToUtf8(e.Message());
}

// Stays at empty text and code 0 when nothing was thrown, so a comparison with a real failure
// fails as well.
struct Thrown {
  std::string text;
  result_t code = 0;
};

// The text and code of the CheckResultFailedException that the action's Exec throws.
Thrown CheckFailureOf(const quon::objptr_t<IAction>& action, quon::IServiceLocator* remote) {
  // Only check failures are caught. Another exception type leaves this function and fails the test
  // under its own name.
  try {
    action->Exec(remote);
    ADD_FAILURE() << "no error";
  } catch (const quon::CheckResultFailedException& e) {
    return {DescriptionOf(e), e.Code()};
  }
  return {};
}

TEST(UserList, MissingManagerAndFailingListEndInCheckFailures) {
  ActionEnvironment env;
  test_support::FakeServiceLocator remote;
  remote.FailLookup(IVeskUserManager::IID, quon::errNotFound);
  const Thrown lookup = CheckFailureOf(MakeGetUserListAction(&env.locator), &remote);
  EXPECT_EQ(lookup.code, quon::errNotFound);
  EXPECT_EQ(lookup.text, "Cannot get IVeskUserManager");

  FakeUserManager manager;
  manager.result = quon::errAccessDenied;
  // A second locator is needed, as the first one is set to fail the lookup and would not lead to
  // the manager.
  test_support::FakeServiceLocator failing;
  failing.Register(&manager);
  const Thrown list = CheckFailureOf(MakeGetUserListAction(&env.locator), &failing);
  EXPECT_EQ(list.code, quon::errAccessDenied);
  EXPECT_EQ(list.text, "Cannot get user list");
}

enum class Outcome { Success, UserNotFound, RevokeProhibited, CheckFailed };

// Fills `thrown` only on failure. The two named errors supply just the text, so the code stays 0
// for them; a check failure supplies both.
Outcome RunRoleChange(const quon::objptr_t<IAction>& action, quon::IServiceLocator* remote, Thrown& thrown) {
  try {
    const CommandResult result = action->Exec(remote);
    // Checked for positive service codes as well: a role change that succeeds reports code 0 and
    // no text, whatever positive value came back.
    EXPECT_TRUE(result.text.empty());
    EXPECT_EQ(result.code, 0);
    return Outcome::Success;
  } catch (const UserNotFoundException& e) {
    thrown.text = e.what();
    return Outcome::UserNotFound;
  } catch (const RevokeProhibitedException& e) {
    thrown.text = e.what();
    return Outcome::RevokeProhibited;
  } catch (const quon::CheckResultFailedException& e) {
    thrown.text = DescriptionOf(e);
    thrown.code = e.Code();
    return Outcome::CheckFailed;
  }
}

TEST(RoleChange, ServiceCodesMapToTheirErrors) {
  // The top bit separates failure from success, so 0x7fffffff is the largest code that still
  // succeeds. 0x80000066 has a meaning of its own only for revoke; the same code from a grant ends
  // as a plain check failure.
  const struct {
    bool grant;
    std::uint32_t code;
    Outcome outcome;
  } cases[] = {
      {true, 0, Outcome::Success},
      {false, 0, Outcome::Success},
      {true, 1, Outcome::Success},
      {false, 0x7fffffff, Outcome::Success},
      {true, 0x8000004c, Outcome::UserNotFound},
      {false, 0x8000004c, Outcome::UserNotFound},
      {false, 0x80000066, Outcome::RevokeProhibited},
      {true, 0x80000066, Outcome::CheckFailed},
      {true, 0x80000041, Outcome::CheckFailed},
      {false, 0x80000041, Outcome::CheckFailed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE((c.grant ? "grant " : "revoke ") + std::to_string(c.code));
    // Environment and manager are new for each case, so the trace and the call list hold only what
    // this case produced.
    ActionEnvironment env;
    FakeUserManager manager;
    manager.result = static_cast<result_t>(c.code);
    test_support::FakeServiceLocator remote;
    remote.Register(&manager);
    const quon::objptr_t<IAction> action = c.grant ? MakeGrantRoleAction(&env.locator, "carol", "Audit")
                                                   : MakeRevokeRoleAction(&env.locator, "carol", "Audit");
    Thrown thrown;
    const Outcome outcome = RunRoleChange(action, &remote, thrown);
    EXPECT_EQ(outcome, c.outcome);
    if (outcome == Outcome::UserNotFound || outcome == Outcome::RevokeProhibited) {
      // Both named errors carry the bare user name as their text; a message around it is left to
      // whoever catches them.
      EXPECT_EQ(thrown.text, "carol");
    }
    if (outcome == Outcome::CheckFailed) {
      EXPECT_EQ(thrown.text, "") << "the bare failure carries no text";
      EXPECT_EQ(static_cast<std::uint32_t>(thrown.code), c.code);
    }
    // One call is expected in the failing cases too, with "Audit" translated to 4 before the
    // manager sees it.
    EXPECT_EQ(manager.calls,
              std::vector<std::string>{std::string(c.grant ? "grant" : "revoke") + " carol 4"});
    // Holds even when Exec threw, so the closing trace record does not depend on success.
    EXPECT_EQ(env.tracer.Records().back(), "Exec");
  }
}

TEST(RoleChange, TheManagerComesFirstThenTheRoleIsRead) {
  ActionEnvironment env;
  test_support::FakeServiceLocator missing;
  missing.FailLookup(IVeskUserManager::IID, quon::errNotFound);
  // "auditor" is no role, yet the error is about the manager, which shows that the lookup comes
  // before the role is read.
  EXPECT_EQ(CheckFailureOf(MakeGrantRoleAction(&env.locator, "carol", "auditor"), &missing).text,
            "Cannot get IVeskUserManager interface");

  FakeUserManager manager;
  test_support::FakeServiceLocator remote;
  remote.Register(&manager);
  try {
    MakeRevokeRoleAction(&env.locator, "carol", "auditor")->Exec(&remote);
    ADD_FAILURE() << "no error";
  } catch (const InvalidSyntaxException& e) {
    EXPECT_STREQ(e.what(), "Invalid role: auditor");
  }
  // The role is translated before the call, so a bad name cannot change anything in the service.
  EXPECT_TRUE(manager.calls.empty()) << "nothing is changed for an unknown role";

  // Role names are accepted in any case: "ADMIN" becomes 1 here, as "Audit" became 4 above.
  EXPECT_EQ(MakeGrantRoleAction(&env.locator, "dave", "ADMIN")->Exec(&remote).code, 0);
  EXPECT_EQ(manager.calls, std::vector<std::string>{"grant dave 1"}) << "no text is sent along";
}

}  // namespace
}  // namespace vesk::remote_actions
