// The group tools' stand-ins, acting on the sandbox's own /etc/group (a private copy, so the host's
// account files never change): "groupadd [-r] [-f] GROUP", "groupdel GROUP" and
// "gpasswd -a|-d USER GROUP".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

// Exit statuses of the real tools.
inline constexpr int kGroupToolUsage = 2;
inline constexpr int kGroupMemberRefused = 3;  // gpasswd: no such group, or the member is not listed
inline constexpr int kGroupExists = 9;         // groupadd without -f
inline constexpr int kGroupMissing = 6;        // groupdel

struct GroupFileChange {
  int exitCode = 0;
  std::string text;   // the new file when exitCode is 0
  std::string error;  // the line for stderr otherwise
};

// Each takes the group file and the words after the tool's name.
GroupFileChange AddGroup(std::string_view text, const std::vector<std::string>& arguments);
GroupFileChange DeleteGroup(std::string_view text, const std::vector<std::string>& arguments);
GroupFileChange ChangeGroupMembers(std::string_view text, const std::vector<std::string>& arguments);

// Runs `tool` against /etc/group, rewritten in place (a test may bind its own file over it), and gives
// its exit status; none when `tool` is no group tool.
std::optional<int> RunGroupTool(const std::string& tool, const std::vector<std::string>& arguments);

}  // namespace tools
