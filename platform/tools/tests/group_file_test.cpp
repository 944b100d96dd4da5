// The group tools' stand-ins: their changes of the group file and their refusals.
#include "platform/tools/group_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tools {
namespace {

using Words = std::vector<std::string>;

const char* const kGroups =
    "root:x:0:\nveltadmin:x:999:alice\nveltaudit:x:997:alice,bob\nnovelt:x:993:carol\n";

TEST(GroupFile, GpasswdAddsAndRemovesMembersOfOneGroup) {
  const struct {
    Words arguments;
    std::string expected;
  } cases[] = {
      {{"-a", "bob", "veltadmin"},
       "root:x:0:\nveltadmin:x:999:alice,bob\nveltaudit:x:997:alice,bob\nnovelt:x:993:carol\n"},
      {{"-a", "bob", "root"},
       "root:x:0:bob\nveltadmin:x:999:alice\nveltaudit:x:997:alice,bob\nnovelt:x:993:carol\n"},
      {{"-a", "alice", "veltadmin"}, kGroups},
      {{"-d", "alice", "veltaudit"},
       "root:x:0:\nveltadmin:x:999:alice\nveltaudit:x:997:bob\nnovelt:x:993:carol\n"},
      {{"-d", "carol", "novelt"},
       "root:x:0:\nveltadmin:x:999:alice\nveltaudit:x:997:alice,bob\nnovelt:x:993:\n"},
  };
  for (const auto& c : cases) {
    const GroupFileChange change = ChangeGroupMembers(kGroups, c.arguments);
    EXPECT_EQ(change.exitCode, 0) << c.arguments[0] << " " << c.arguments[2];
    EXPECT_EQ(change.text, c.expected) << c.arguments[0] << " " << c.arguments[2];
  }
}

TEST(GroupFile, GroupaddTakesTheHighestFreeSystemIdAndGroupdelRemovesTheLine) {
  EXPECT_EQ(AddGroup(kGroups, {"-rf", "veltuser"}).text, std::string(kGroups) + "veltuser:x:998:\n");
  EXPECT_EQ(AddGroup(kGroups, {"-r", "-f", "veltuser"}).text, std::string(kGroups) + "veltuser:x:998:\n");
  EXPECT_EQ(AddGroup("root:x:0:", {"staff"}).text, "root:x:0:\nstaff:x:1000:\n");
  const GroupFileChange again = AddGroup(kGroups, {"-rf", "veltadmin"});
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.text, kGroups) << "-f: an existing group is success";
  EXPECT_EQ(DeleteGroup(kGroups, {"veltaudit"}).text,
            "root:x:0:\nveltadmin:x:999:alice\nnovelt:x:993:carol\n");
}

TEST(GroupFile, RefusalsGiveTheToolsExitStatus) {
  const struct {
    GroupFileChange (*tool)(std::string_view, const Words&);
    Words arguments;
    int exitCode;
  } cases[] = {
      {ChangeGroupMembers, {"-a", "bob", "veltuser"}, kGroupMemberRefused},
      {ChangeGroupMembers, {"-d", "bob", "veltadmin"}, kGroupMemberRefused},
      {ChangeGroupMembers, {"-A", "bob", "veltadmin"}, kGroupToolUsage},
      {ChangeGroupMembers, {"-a", "bob"}, kGroupToolUsage},
      {AddGroup, {"-r", "veltadmin"}, kGroupExists},
      {AddGroup, {"-g", "5", "staff"}, kGroupToolUsage},
      {AddGroup, {}, kGroupToolUsage},
      {DeleteGroup, {"veltuser"}, kGroupMissing},
      {DeleteGroup, {"-f", "veltadmin"}, kGroupToolUsage},
  };
  for (const auto& c : cases) {
    const GroupFileChange change = c.tool(kGroups, c.arguments);
    EXPECT_EQ(change.exitCode, c.exitCode) << (c.arguments.empty() ? "" : c.arguments.back());
    EXPECT_FALSE(change.error.empty());
  }
}

}  // namespace
}  // namespace tools
