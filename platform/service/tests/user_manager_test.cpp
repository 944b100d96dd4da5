// The service's user manager: the group memberships it changes, the names it accepts and its refusals.
#include "platform/service/user_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quon/result/codes.h"

namespace service {
namespace {

std::string Text(const std::vector<GroupChange>& changes) {
  std::string text;
  for (const GroupChange& change : changes)
    text += (text.empty() ? "" : " ") + std::string(change.add ? "+" : "-") + change.group;
  return text;
}

TEST(MembershipChanges, ListsExactlyTheGroupsOfTheWantedRoles) {
  vesk::tools::RoleGroupMembers members;
  members.admin = {"alice"};
  members.audit = {"alice", "erin"};
  members.noVelt = {"nora", "erin"};
  const struct {
    const char* user;
    std::uint32_t roles;
    const char* changes;
  } cases[] = {
      {"alice", 1 | 4, ""},
      {"alice", 1 | 2 | 4, "+veltuser"},
      {"alice", 4, "-veltadmin"},
      {"alice", 0, "-veltadmin -veltaudit +novelt"},
      {"bob", 2, "+veltuser"},
      {"bob", 0, "+novelt"},
      {"nora", 1, "+veltadmin -novelt"},
      {"erin", 4, "-novelt"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(MembershipChanges(c.user, members, c.roles)), c.changes) << c.user << " " << c.roles;
}

TEST(AccountName, OnlyNamesTheToolCannotMistakeForSomethingElse) {
  for (const char* name : {"alice", "a.b_c-d", "Host1$", "9lives"}) EXPECT_TRUE(IsAccountName(name)) << name;
  for (const char* name : {"", "-r", "$", "a b", "a:b", "a,b", "a$b", "x/y", "\xc3\xa9mile"})
    EXPECT_FALSE(IsAccountName(name)) << name;
  EXPECT_TRUE(IsAccountName(std::string(256, 'a')));
  EXPECT_FALSE(IsAccountName(std::string(257, 'a')));
}

struct Recorded {
  quon::objptr_t<UserManager> manager;
  std::vector<GroupChange> runs;
  result_t answer = quon::sOk;
};

void Make(Recorded& r) {
  r.manager = quon::objptr_t<UserManager>(new UserManager([&r](const GroupChange& change) {
    r.runs.push_back(change);
    return r.answer;
  }));
}

TEST(UserManager, RootGetsTheGroupsOfItsRolesAndAToolFailureIsTheAnswer) {
  Recorded r;
  Make(r);
  vesk::OptionalUserManagerText detail;
  // Root without any role group is an administrator; keeping that beside auditing needs both groups.
  ASSERT_TRUE(vesk::tools::ReadRoleGroups().admin.empty()) << "the host has role groups of its own";
  EXPECT_EQ(r.manager->GrantRole("root", 4, detail), quon::sOk);
  EXPECT_EQ(Text(r.runs), "+veltadmin +veltaudit");
  EXPECT_EQ(r.runs[0].user, "root");

  r.runs.clear();
  r.answer = quon::eFail;
  EXPECT_EQ(r.manager->RevokeRole("root", 1, detail), quon::eFail) << "in-process callers are nobody's self";
  EXPECT_EQ(Text(r.runs), "+novelt");
}

TEST(UserManager, UnknownNamesAndRolesChangeNothing) {
  Recorded r;
  Make(r);
  vesk::OptionalUserManagerText detail;
  EXPECT_EQ(r.manager->GrantRole("no-such-user-4f2a", 1, detail), quon::errNotFound);
  EXPECT_EQ(r.manager->RevokeRole("-r", 1, detail), quon::errNotFound);
  EXPECT_EQ(r.manager->GrantRole("root", 3, detail), quon::errInvalidArgument);
  EXPECT_EQ(r.manager->GrantRole("root", 0, detail), quon::errInvalidArgument);
  EXPECT_TRUE(r.runs.empty());
}

TEST(UserManager, ListsRootWithItsRoles) {
  Recorded r;
  Make(r);
  vesk::UserList users;
  ASSERT_EQ(r.manager->GetUserList(users), quon::sOk);
  const vesk::UserInfo* root = nullptr;
  for (const vesk::UserInfo& user : users)
    if (user.uid == 0) root = &user;
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(std::string(root->name.view()), "root");
  EXPECT_EQ(root->roles, 1u);
}

}  // namespace
}  // namespace service
