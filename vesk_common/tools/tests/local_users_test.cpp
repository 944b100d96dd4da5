// Role masks from group memberships, the login definitions reader and the account listing.
#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <fstream>

#include "quon/encoding/conversions.h"
#include "vesk_common/tools/local_users.h"
#include "vesk_common/tools/tests/scratch_directory.h"

namespace vesk::tools {
namespace {

// The masks add up from 1 for admin, 2 for user and 4 for audit, so "ann" gets 1 + 4 = 5. The uid
// matters only for a name in none of the groups: 0 gives 1, any other gives 2. Being in noVelt
// clears the 5 that "zed" would otherwise have.
TEST(GetUserRoles, CombinesListedGroupsAndFallsBackByUid) {
  RoleGroupMembers members;
  members.admin = {"ann", "zed"};
  members.user = {"bob"};
  members.audit = {"ann", "zed"};
  members.noVelt = {"zed"};
  struct {
    const char* name;
    std::uint32_t uid;
    std::uint32_t roles;
  } const cases[] = {
      {"ann", 1001, 5},  // admin and audit
      {"zed", 1002, 0},  // novelt wins over everything
      {"bob", 0, 2},     // a listed role is kept even for root
      {"root", 0, 1},   {"carl", 1003, 2},
  };
  for (const auto& c : cases) EXPECT_EQ(GetUserRoles(c.name, c.uid, members), c.roles) << c.name;
}

class UidMinTest : public ::testing::Test {
 protected:
  // Each call replaces the whole file, and the temporary stream is closed before ReadUidMin opens
  // it.
  std::uint64_t ReadFrom(const char* text) {
    std::ofstream(path_) << text;
    return ReadUidMin(path_.c_str());
  }
  testing::ScratchDirectory scratch_{"login_defs"};
  // Built from scratch_, so it has to be declared after it.
  std::string path_ = (scratch_ / "login.defs").string();
};

TEST_F(UidMinTest, TakesTheFirstValidEntry) {
  // Invalid entries are skipped, not fatal: "500x" has trailing characters, so the search goes on
  // to 600. A negative number, a missing one and 18446744073709551616, one more than 64 bits can
  // hold, are rejected too, and with nothing valid left the result is 1000. Leading blanks, tabs,
  // trailing words and a last line without a newline are accepted.
  struct {
    const char* text;
    std::uint64_t expected;
  } const cases[] = {
      {"UID_MIN 500x\nUID_MIN 600\n", 600},
      {"#UID_MIN 100\n", 1000},
      {"  UID_MIN\t\t700  trailing words\nUID_MIN 800\n", 700},
      {"UID_MINIMUM 10\nUID_MIN\nUID_MIN -5\nUID_MIN 18446744073709551616\n", 1000},
      {"\nUID_MAX 60000\nUID_MIN 2000", 2000},
      {"", 1000},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadFrom(c.text), c.expected) << c.text;
}

TEST_F(UidMinTest, MissingFileGivesTheDefault) { EXPECT_EQ(ReadUidMin(path_.c_str()), 1000u); }

TEST(GetGroupMembers, MissingGroupIsEmpty) { EXPECT_TRUE(GetGroupMembers("no-such-group-4f2a").empty()); }

TEST(GetCurrentUserIdentity, NamesTheRealUser) {
  const passwd* entry = getpwuid(getuid());
  ASSERT_NE(entry, nullptr);
  const std::optional<UserIdentity> identity = GetCurrentUserIdentity();
  ASSERT_TRUE(identity.has_value());
  EXPECT_EQ(identity->uid, getuid());
  EXPECT_EQ(quon::ConvertUtf16ToUtf8(identity->name), entry->pw_name);
}

TEST(GetUserName, UnknownUidClearsTheName) {
  // Filled beforehand so that the test can tell a cleared name from one left untouched.
  std::string name = "stale";
  EXPECT_EQ(GetUserName(4000000123u, name), static_cast<result_t>(0x8000004c));
  EXPECT_EQ(name, "");
}

TEST(GetLocalUsers, ListsRootAlwaysAndOthersFromTheMinimum) {
  quon::types::vector_t<UserInfo> all;
  GetLocalUsers(all, 0);
  ASSERT_FALSE(all.empty());

  quon::types::vector_t<UserInfo> onlyRoot;
  onlyRoot.push_back(UserInfo{});  // emptied first
  // No 32-bit uid reaches this minimum, so whatever is listed is there in spite of it, and that
  // must be root alone.
  GetLocalUsers(onlyRoot, UINT64_MAX);
  ASSERT_EQ(onlyRoot.size(), 1u);
  EXPECT_EQ(onlyRoot[0].uid, 0u);
  EXPECT_EQ(onlyRoot[0].name, quon::types::string8_t("root"));

  // The filtered listing is the full one without the ordinary accounts below 1000, order kept.
  quon::types::vector_t<UserInfo> filtered;
  GetLocalUsers(filtered, 1000);
  // The accounts of the machine are not known in advance, so the expected list is worked out from
  // the unfiltered one. Comparing vectors and not sets is what checks the order.
  std::vector<std::uint32_t> expected;
  for (const UserInfo& user : all)
    if (user.uid == 0 || user.uid >= 1000) expected.push_back(user.uid);
  std::vector<std::uint32_t> actual;
  for (const UserInfo& user : filtered) actual.push_back(user.uid);
  EXPECT_EQ(actual, expected);
}

}  // namespace
}  // namespace vesk::tools
