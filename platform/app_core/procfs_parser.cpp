// Parsing of /proc/<pid>/maps.
#include "platform/app_core/procfs_parser.h"

#include <charconv>
#include <string>

#include "platform/app_core/file_system.h"
#include "quon/exceptions/boundaries.h"
#include "quon/result/codes.h"

namespace app_core::platform {
namespace {

// Reads a number in `base` up to the first character not of it; the rest is left in `text`.
template <class T>
bool TakeNumber(std::string_view& text, T& value, int base) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (error != std::errc() || end == text.data()) return false;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return true;
}

bool TakeChar(std::string_view& text, char expected) {
  if (text.empty() || text.front() != expected) return false;
  text.remove_prefix(1);
  return true;
}

void SkipBlanks(std::string_view& text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
}

bool TakePermissions(std::string_view& text, std::uint32_t& flags) {
  if (text.size() < 4) return false;
  static constexpr char kLetters[3] = {'r', 'w', 'x'};
  static constexpr std::uint32_t kBits[3] = {procfs::region_flags::kRead, procfs::region_flags::kWrite,
                                             procfs::region_flags::kExecute};
  flags = 0;
  for (int i = 0; i < 3; ++i) {
    if (text[i] == kLetters[i])
      flags |= kBits[i];
    else if (text[i] != '-')
      return false;
  }
  if (text[3] == 's')
    flags |= procfs::region_flags::kShared;
  else if (text[3] == 'p')
    flags |= procfs::region_flags::kPrivate;
  else
    return false;
  text.remove_prefix(4);
  return true;
}

}  // namespace

// "start-end perms offset major:minor inode   path", the path optional and possibly holding blanks.
bool ParseMapsLine(std::string_view line, procfs::MappedRegion& region) {
  procfs::MappedRegion parsed;
  if (!TakeNumber(line, parsed.Start, 16) || !TakeChar(line, '-') || !TakeNumber(line, parsed.End, 16) ||
      !TakeChar(line, ' ') || !TakePermissions(line, parsed.Flags) || !TakeChar(line, ' ') ||
      !TakeNumber(line, parsed.Offset, 16) || !TakeChar(line, ' ') ||
      !TakeNumber(line, parsed.DeviceMajor, 16) || !TakeChar(line, ':') ||
      !TakeNumber(line, parsed.DeviceMinor, 16) || !TakeChar(line, ' ') ||
      !TakeNumber(line, parsed.Inode, 10))
    return false;
  if (!line.empty() && line.front() != ' ') return false;
  SkipBlanks(line);
  parsed.Path.assign(line);
  parsed.Number = static_cast<std::uint32_t>(parsed.Inode);
  region = std::move(parsed);
  return true;
}

result_t ParseMaps(std::string_view text, procfs::procfsMaps& maps) {
  procfs::procfsMaps parsed;
  while (!text.empty()) {
    const std::size_t newline = text.find('\n');
    const std::string_view line = text.substr(0, newline);
    text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    if (line.empty()) continue;
    auto region = std::make_shared<procfs::MappedRegion>();
    if (!ParseMapsLine(line, *region)) return quon::errSyntaxError;
    const std::uint64_t start = region->Start;
    parsed[start] = std::move(region);
  }
  maps.swap(parsed);
  return quon::sOk;
}

result_t ProcfsParser::GetMaps(std::uint32_t pid, procfs::procfsMaps& maps) {
  return quon::CatchAllToResult([&] {
    const std::optional<std::string> text = ReadWholeFile("/proc/" + std::to_string(pid) + "/maps");
    if (!text) return quon::errNotFound;
    return ParseMaps(*text, maps);
  });
}

}  // namespace app_core::platform
