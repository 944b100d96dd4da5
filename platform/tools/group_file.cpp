// The group tools' stand-ins: changes of the group file, one line per group ("name:x:gid:members").
#include "platform/tools/group_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace tools {
namespace {

const char* const kGroupFile = "/etc/group";

// What groupadd -r takes: the highest free identifier of the system range.
constexpr int kFirstSystemGid = 100;
constexpr int kLastSystemGid = 999;
constexpr int kFirstUserGid = 1000;

std::vector<std::string> Split(std::string_view text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t found; (found = text.find(separator, start)) != std::string_view::npos; start = found + 1)
    parts.emplace_back(text.substr(start, found - start));
  parts.emplace_back(text.substr(start));
  return parts;
}

std::string Join(const std::vector<std::string>& parts, char separator) {
  std::string joined;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += parts[i];
  }
  return joined;
}

GroupFileChange Refused(int exitCode, std::string error) { return {exitCode, {}, std::move(error)}; }

GroupFileChange Usage(const char* usage) { return Refused(kGroupToolUsage, std::string("Usage: ") + usage); }

bool IsGroupLine(const std::vector<std::string>& fields, const std::string& group) {
  return fields.size() >= 4 && fields[0] == group;
}

bool HasGroup(std::string_view text, const std::string& group) {
  for (const std::string& line : Split(text, '\n'))
    if (IsGroupLine(Split(line, ':'), group)) return true;
  return false;
}

std::set<int> UsedIds(std::string_view text) {
  std::set<int> used;
  for (const std::string& line : Split(text, '\n')) {
    const std::vector<std::string> fields = Split(line, ':');
    int id = 0;
    if (fields.size() >= 3 &&
        std::from_chars(fields[2].data(), fields[2].data() + fields[2].size(), id).ec == std::errc())
      used.insert(id);
  }
  return used;
}

int FreeId(std::string_view text, bool system) {
  const std::set<int> used = UsedIds(text);
  if (system)
    for (int id = kLastSystemGid; id >= kFirstSystemGid; --id)
      if (!used.contains(id)) return id;
  int id = kFirstUserGid;
  while (used.contains(id)) ++id;
  return id;
}

std::string WithLine(std::string_view text, const std::string& line) {
  std::string changed(text);
  if (!changed.empty() && changed.back() != '\n') changed += '\n';
  return changed + line + '\n';
}

// The member field of one group line after the change; false when a removal finds no such member.
bool ChangeMembers(std::string& field, bool add, const std::string& user) {
  std::vector<std::string> members;
  bool listed = false;
  if (!field.empty())
    for (std::string& member : Split(field, ',')) {
      if (member == user) {
        listed = true;
        if (!add) continue;
      }
      members.push_back(std::move(member));
    }
  if (add && !listed) members.push_back(user);
  field = Join(members, ',');
  return add || listed;
}

bool WriteInPlace(const char* path, const std::string& text) {
  const int fd = open(path, O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return false;
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(fd, text.data() + done, text.size() - done);
    if (written <= 0) break;
    done += static_cast<std::size_t>(written);
  }
  return close(fd) == 0 && done == text.size();
}

std::string ReadGroupFile() {
  std::ifstream in(kGroupFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

GroupFileChange AddGroup(std::string_view text, const std::vector<std::string>& arguments) {
  const char* const usage = "groupadd [-r] [-f] GROUP";
  bool system = false;
  bool force = false;
  for (std::size_t k = 0; k + 1 < arguments.size(); ++k) {
    const std::string& option = arguments[k];
    if (option.size() < 2 || option[0] != '-') return Usage(usage);
    for (const char flag : std::string_view(option).substr(1)) {
      if (flag == 'r')
        system = true;
      else if (flag == 'f')
        force = true;
      else
        return Usage(usage);
    }
  }
  if (arguments.empty() || arguments.back().empty() || arguments.back()[0] == '-') return Usage(usage);
  const std::string& group = arguments.back();
  if (HasGroup(text, group))
    return force ? GroupFileChange{0, std::string(text), {}}
                 : Refused(kGroupExists, "groupadd: group '" + group + "' already exists");
  return {0, WithLine(text, group + ":x:" + std::to_string(FreeId(text, system)) + ":"), {}};
}

GroupFileChange DeleteGroup(std::string_view text, const std::vector<std::string>& arguments) {
  if (arguments.size() != 1 || arguments[0].empty() || arguments[0][0] == '-') return Usage("groupdel GROUP");
  const std::string& group = arguments[0];
  std::vector<std::string> kept;
  for (std::string& line : Split(text, '\n'))
    if (!IsGroupLine(Split(line, ':'), group)) kept.push_back(std::move(line));
  if (!HasGroup(text, group)) return Refused(kGroupMissing, "groupdel: group '" + group + "' does not exist");
  return {0, Join(kept, '\n'), {}};
}

GroupFileChange ChangeGroupMembers(std::string_view text, const std::vector<std::string>& arguments) {
  if (arguments.size() != 3 || (arguments[0] != "-a" && arguments[0] != "-d"))
    return Usage("gpasswd [-a USER | -d USER] GROUP");
  const bool add = arguments[0] == "-a";
  const std::string& user = arguments[1];
  const std::string& group = arguments[2];
  const std::string refusal = "gpasswd: cannot change the members of '" + group + "'";
  bool found = false;
  std::vector<std::string> lines = Split(text, '\n');
  for (std::string& line : lines) {
    std::vector<std::string> fields = Split(line, ':');
    if (!IsGroupLine(fields, group)) continue;
    found = true;
    if (!ChangeMembers(fields[3], add, user)) return Refused(kGroupMemberRefused, refusal);
    line = Join(fields, ':');
  }
  if (!found) return Refused(kGroupMemberRefused, refusal);
  return {0, Join(lines, '\n'), {}};
}

std::optional<int> RunGroupTool(const std::string& tool, const std::vector<std::string>& arguments) {
  GroupFileChange (*change)(std::string_view, const std::vector<std::string>&) = nullptr;
  if (tool == "groupadd") change = AddGroup;
  if (tool == "groupdel") change = DeleteGroup;
  if (tool == "gpasswd") change = ChangeGroupMembers;
  if (!change) return std::nullopt;
  GroupFileChange result = change(ReadGroupFile(), arguments);
  if (result.exitCode == 0 && !WriteInPlace(kGroupFile, result.text)) {
    result.exitCode = 1;
    result.error = tool + ": cannot write " + kGroupFile;
  }
  if (result.exitCode != 0) std::fprintf(stderr, "%s\n", result.error.c_str());
  return result.exitCode;
}

}  // namespace tools
